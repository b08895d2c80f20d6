#pragma once

#include <Vantrel3/Export.h>
#include <Vantrel3/Recordset.h>

#include <QObject>
#include <QString>

#include <memory>

namespace Vantrel3 {

/// The data source a grid binds to (objectName "Data1"). DatabaseName is an SQLite file path, or
/// a PostgreSQL URI: `postgresql://user:password@host:port/db`,
/// `postgresql:///db?host=/sock&user=u`, or `postgresql://user@%2Fsock%2Fdir/db` for a Unix
/// socket directory. Each control owns one database connection of its own, removed with the
/// control. Errors are raised as VbError with the classic data-access numbers, source "Data1".
class VANTREL3_EXPORT DataControl : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString DatabaseName READ DatabaseName WRITE SetDatabaseName)
    Q_PROPERTY(qint16 RecordsetType READ RecordsetType WRITE SetRecordsetType)
    Q_PROPERTY(QString RecordSource READ RecordSource WRITE SetRecordSource)
    Q_PROPERTY(bool ReadOnly READ ReadOnly WRITE SetReadOnly)

public:
    /// A data source with nothing to open yet, named "Data1".
    explicit DataControl(QObject *parent = nullptr);
    /// Closes the recordset and removes the control's database connection.
    ~DataControl() override;

    /// @name Settings
    /// Changes take effect at the next Refresh.
    /// @{

    /// The database: an SQLite file path or a PostgreSQL URI.
    QString DatabaseName() const;
    /// Sets the database to open at the next Refresh.
    void SetDatabaseName(const QString &name);
    /// 0 Table, 1 Dynaset (the default), 2 Snapshot.
    qint16 RecordsetType() const;
    /// Sets the kind of recordset; other values than 0, 1 and 2 raise 380.
    void SetRecordsetType(qint16 type);
    /// A table or view name, or a query (SELECT/WITH/VALUES), which opens read-only.
    QString RecordSource() const;
    /// Sets the table, view or query to open at the next Refresh.
    void SetRecordSource(const QString &source);
    /// True opens the recordset read-only whatever the table allows (False by default).
    bool ReadOnly() const;
    /// Sets whether the next Refresh opens the recordset read-only.
    void SetReadOnly(bool readOnly);
    /// @}

    /// Opens or reopens the recordset; emits Refreshed after success. With no DatabaseName or no
    /// RecordSource it closes everything and succeeds. Failures (after which no recordset is
    /// open): 3024 missing file, 3044 bad path, 3343 not a database, 3078 unknown table or query
    /// (3011 for Table type), 3146 server or driver failure, 3218 locked.
    void Refresh();
    /// The open recordset, valid until the next Refresh; raises 91 when none is open.
    Vantrel3::Recordset &Recordset() const;
    /// True while a recordset is open.
    bool HasRecordset() const;
    /// Saves a pending AddNew/Edit of the recordset; nothing to do when none is pending. Raises
    /// 91 when no recordset is open, and what Recordset::Update raises.
    void UpdateRecord();

    /// The QSqlDatabase connection name this control uses.
    QString connectionName() const;

Q_SIGNALS:
    /// After every successful Refresh; bound grids fill themselves from the new recordset.
    void Refreshed();

private:
    void close();

    QString m_databaseName;
    qint16 m_recordsetType = 1;
    QString m_recordSource;
    bool m_readOnly = false;
    QString m_connection;
    std::unique_ptr<Vantrel3::Recordset> m_recordset;
};

} // namespace Vantrel3
