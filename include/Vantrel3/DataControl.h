#pragma once

#include <Vantrel3/Export.h>
#include <Vantrel3/Recordset.h>

#include <QObject>
#include <QString>

#include <memory>

namespace Vantrel3 {

// The data source a grid binds to (objectName "Data1"). DatabaseName is an SQLite file path, or
// a PostgreSQL URI: postgresql://user:password@host:port/db, postgresql:///db?host=/sock&user=u,
// or postgresql://user@%2Fsock%2Fdir/db for a Unix socket directory. Each control owns one
// database connection of its own, removed with the control.
class VANTREL3_EXPORT DataControl : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString DatabaseName READ DatabaseName WRITE SetDatabaseName)
    Q_PROPERTY(qint16 RecordsetType READ RecordsetType WRITE SetRecordsetType)
    Q_PROPERTY(QString RecordSource READ RecordSource WRITE SetRecordSource)
    Q_PROPERTY(bool ReadOnly READ ReadOnly WRITE SetReadOnly)

public:
    explicit DataControl(QObject *parent = nullptr);
    ~DataControl() override;

    // Changes take effect at the next Refresh.
    QString DatabaseName() const;
    void SetDatabaseName(const QString &name);
    // 0 Table, 1 Dynaset (the default), 2 Snapshot; other values raise 380.
    qint16 RecordsetType() const;
    void SetRecordsetType(qint16 type);
    // A table or view name, or a query (SELECT/WITH/VALUES), which opens read-only.
    QString RecordSource() const;
    void SetRecordSource(const QString &source);
    bool ReadOnly() const;
    void SetReadOnly(bool readOnly);

    // Opens or reopens the recordset; emits Refreshed after success. With no DatabaseName or no
    // RecordSource it closes everything and succeeds. Failures (after which no recordset is
    // open): 3024 missing file, 3044 bad path, 3343 not a database, 3078 unknown table or query
    // (3011 for Table type), 3146 server or driver failure, 3218 locked.
    void Refresh();
    // Raises 91 when no recordset is open.
    Vantrel3::Recordset &Recordset() const;
    bool HasRecordset() const;
    // Saves a pending AddNew/Edit of the recordset; nothing to do when none is pending.
    void UpdateRecord();

    // The QSqlDatabase connection name this control uses.
    QString connectionName() const;

Q_SIGNALS:
    // After every successful Refresh; bound grids fill themselves from the new recordset.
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
