// UnitStore: who pays a department's lines (UnitPayer).
#include "common/AppError.h"
#include "store/Statement.h"
#include "unit/UnitStore.h"
#include <QCoreApplication>

namespace {
const QString payerPart = QStringLiteral("unit_payer");
} // namespace

QString UnitStore::payerText(Payer payer)
{
    return payer == Payer::Person ? QStringLiteral("自费") : QStringLiteral("公费");
}

std::optional<UnitStore::Payer> UnitStore::payerOf(const QString& text)
{
    if (text == QStringLiteral("公费"))
        return Payer::Unit;
    if (text == QStringLiteral("自费"))
        return Payer::Person;
    return std::nullopt;
}

bool UnitStore::hasPayerTable() const
{
    Statement s(m_db.handle(), QStringLiteral("SELECT 1 FROM sqlite_master WHERE type = 'table' "
                                              "AND name = 'UnitPayer'"));
    return s.step();
}

void UnitStore::ensurePayerTable()
{
    m_db.exec(QStringLiteral("CREATE TABLE IF NOT EXISTS schema_version (\"part\" TEXT PRIMARY "
                             "KEY, \"version\" INTEGER NOT NULL)"));
    Statement version(m_db.handle(),
                      QStringLiteral("SELECT \"version\" FROM schema_version WHERE \"part\" = ?"));
    version.bind(1, payerPart);
    if (version.step()) {
        const qint64 held = version.int64(0);
        if (held > payerSchemaVersion)
            throw AppError(
                QStringLiteral("本文件的公费/自费标记由较新的程序写入（版本 %1）").arg(held));
        return;
    }
    m_db.exec(QStringLiteral(
        "CREATE TABLE UnitPayer (\"department\" INTEGER NOT NULL REFERENCES "
        "UnitDepartment(\"id\"), \"code\" TEXT NOT NULL, \"period\" TEXT NOT NULL, \"payer\" "
        "TEXT NOT NULL CHECK (\"payer\" IN ('公费', '自费')), PRIMARY KEY (\"department\", "
        "\"code\", \"period\"))"));
    Statement insert(
        m_db.handle(),
        QStringLiteral("INSERT INTO schema_version (\"part\", \"version\") VALUES (?, ?)"));
    insert.bindAll({payerPart, qint64(payerSchemaVersion)});
    insert.run();
}

void UnitStore::setPayer(const QString& department, Payer payer, const QString& code,
                         const QString& period)
{
    const QString c = code.trimmed();
    const QString p = period.trimmed();
    if (c.isEmpty() != p.isEmpty())
        throw AppError(QCoreApplication::translate(
            "vedosys-cli", "a line is named by its code and its period, both"));
    Connection::Transaction tx(m_db);
    const std::optional<qint64> id = departmentId(department);
    if (!id)
        throw AppError(
            QCoreApplication::translate("vedosys-cli", "no department named %1").arg(department));
    if (!c.isEmpty()) {
        Statement line(m_db.handle(),
                       QStringLiteral("SELECT 1 FROM UnitLine WHERE \"department\" = ? AND "
                                      "\"code\" = ? AND \"period\" = ?"));
        line.bindAll({*id, c, p});
        if (!line.step())
            throw AppError(
                QCoreApplication::translate("vedosys-cli", "department %1 has no line %2 %3")
                    .arg(department, c, p));
    }
    ensurePayerTable();
    if (c.isEmpty() && payer == Payer::Unit) {
        Statement drop(m_db.handle(), QStringLiteral("DELETE FROM UnitPayer WHERE \"department\" "
                                                     "= ? AND \"code\" = '' AND \"period\" = ''"));
        drop.bind(1, *id);
        drop.run();
    } else {
        Statement put(m_db.handle(),
                      QStringLiteral("INSERT OR REPLACE INTO UnitPayer (\"department\", \"code\", "
                                     "\"period\", \"payer\") VALUES (?, ?, ?, ?)"));
        put.bindAll({*id, c, p, payerText(payer)});
        put.run();
    }
    tx.commit();
}

std::vector<UnitStore::PayerMark> UnitStore::payerMarks() const
{
    std::vector<PayerMark> marks;
    if (!hasPayerTable())
        return marks;
    Statement s(m_db.handle(),
                QStringLiteral("SELECT p.\"department\", p.\"code\", p.\"period\", p.\"payer\" "
                               "FROM UnitPayer AS p JOIN UnitDepartment AS d ON d.\"id\" = "
                               "p.\"department\" ORDER BY p.\"department\", p.\"code\", "
                               "p.\"period\""));
    while (s.step()) {
        PayerMark m;
        m.department = s.int64(0);
        m.code = s.text(1);
        m.period = s.text(2);
        m.payer = payerOf(s.text(3)).value_or(Payer::Unit);
        marks.push_back(std::move(m));
    }
    return marks;
}
