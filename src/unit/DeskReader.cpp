#include "unit/DeskReader.h"

#include "common/AppError.h"
#include "common/FileFingerprint.h"
#include "store/Connection.h"
#include "store/DatabaseOpenError.h"
#include "store/EngineError.h"
#include "store/Kind.h"
#include "store/Statement.h"
#include "unit/UnitLineCheck.h"

#include <QFileInfo>
#include <cmath>

namespace DeskReader {

namespace {

const QString notOurs = QStringLiteral("不是本程序的订单文件");

[[noreturn]] void refuse(const QString& path, qint64 row, const QString& reason)
{
    throw AppError(QStringLiteral("%1:%2: %3").arg(path).arg(row).arg(reason));
}

[[noreturn]] void refuseFile(const QString& path, const QString& reason)
{
    throw AppError(QStringLiteral("%1: %2").arg(path, reason));
}

std::optional<double> price(const Statement& s, int col, const QString& path, qint64 row,
                            const QString& field)
{
    if (s.type(col) == Statement::Type::Null)
        return std::nullopt;
    const double v = s.real(col);
    if ((s.type(col) != Statement::Type::Integer && s.type(col) != Statement::Type::Real) ||
        !std::isfinite(v) || v < 0)
        refuse(path, row, QStringLiteral("“%1”不是有效的数").arg(field));
    return v;
}

// A text column: text (or a number, as a desk's grid may have stored a code),
// never a blob, never longer than a cell may be.
QString text(const Statement& s, int col, const QString& path, qint64 row, const QString& field)
{
    const Statement::Type t = s.type(col);
    if (t == Statement::Type::Null)
        return {};
    if (t != Statement::Type::Text && t != Statement::Type::Integer && t != Statement::Type::Real)
        refuse(path, row, QStringLiteral("“%1”不是文字").arg(field));
    int bytes = 0;
    s.utf8(col, &bytes);
    if (bytes > 4 * UnitLineCheck::maxTextLength)
        refuse(path, row,
               QStringLiteral("“%1”超过 %2 个字符").arg(field).arg(UnitLineCheck::maxTextLength));
    return s.value(col).toString();
}

QString openFailure(const DatabaseOpenError& e)
{
    switch (e.reason()) {
    case DatabaseOpenError::Reason::Damaged:
        return QStringLiteral("文件已损坏，或口令不对");
    case DatabaseOpenError::Reason::NotOurs:
        return QStringLiteral("不是本程序的数据库文件");
    case DatabaseOpenError::Reason::EmptyPassword:
        return QStringLiteral("文件已加密，需要口令");
    case DatabaseOpenError::Reason::InUse:
        return QStringLiteral("文件正被其他程序写入");
    case DatabaseOpenError::Reason::Missing:
        return QStringLiteral("文件不存在");
    default:
        return QStringLiteral("不能打开");
    }
}

const QStringList orderColumns = {QStringLiteral("报刊代号"), QStringLiteral("报刊名称"),
                                  QStringLiteral("份数"),     QStringLiteral("报刊类型"),
                                  QStringLiteral("订期"),     QStringLiteral("全年价"),
                                  QStringLiteral("月价"),     QStringLiteral("金额")};
const QStringList customerColumns = {QStringLiteral("客户名称")};

// The table is a real table of the file (not a view, whatever its entry
// says) and has each column read from it exactly once, as the engine itself
// lists the table's columns: a missing column is never read as a string.
void checkTable(Connection& db, const QString& path, const QString& table,
                const QStringList& columns)
{
    int tables = 0;
    for (const Connection::SchemaEntry& e : db.schemaEntries(table)) {
        if (e.name.compare(table, Qt::CaseInsensitive) != 0)
            continue; // an index or trigger on it: never used by the reads
        if (e.type != QLatin1String("table") || e.name != table || e.rootPage < 1)
            refuseFile(path, QStringLiteral("%1（“%2”不是数据表）").arg(notOurs, table));
        ++tables;
    }
    if (tables != 1)
        refuseFile(path, QStringLiteral("%1（没有%2）")
                             .arg(notOurs, table == QLatin1String("KH") ? QStringLiteral("客户资料")
                                                                        : QStringLiteral("订单")));
    const QStringList has = db.tableColumns(table);
    for (const QString& c : columns) {
        if (has.count(c) != 1)
            refuseFile(path, QStringLiteral("%1（“%2”表没有“%3”列）").arg(notOurs, table, c));
    }
}

UnitList readOpen(Connection& db, const QString& path)
{
    UnitList list;
    checkTable(db, path, QStringLiteral("tOrder"), orderColumns);
    checkTable(db, path, QStringLiteral("KH"), customerColumns);
    db.exec(QStringLiteral("BEGIN")); // one read: customer and orders agree
    {
        db.allowReadsOf(QStringLiteral("KH"));
        Statement kh(db.handle(), QStringLiteral("SELECT \"客户名称\" FROM KH ORDER BY rowid"));
        if (kh.step())
            list.department = UnitLineCheck::cleanedName(
                text(kh, 0, path, 1, QStringLiteral("客户名称")).trimmed());
    }
    db.allowReadsOf(QStringLiteral("tOrder"));
    Statement s(
        db.handle(),
        QStringLiteral("SELECT rowid, \"报刊代号\", \"报刊名称\", \"份数\", \"报刊类型\", "
                       "\"订期\", \"全年价\", \"月价\", \"金额\" FROM tOrder ORDER BY rowid"));
    while (s.step()) {
        const qint64 row = s.int64(0);
        if (list.lines.size() >= size_t(UnitLineCheck::maxLines))
            refuse(
                path, row,
                QStringLiteral("订单超过 %1 行，不是一个部门的订单").arg(UnitLineCheck::maxLines));
        UnitLine l;
        l.line = int(row);
        l.code = text(s, 1, path, row, QStringLiteral("报刊代号")).trimmed();
        if (l.code.isEmpty())
            refuse(path, row, QStringLiteral("订单没有报刊代号"));
        l.name = text(s, 2, path, row, QStringLiteral("报刊名称"));
        if (s.type(3) != Statement::Type::Integer || s.int64(3) < 1 ||
            s.int64(3) > UnitLineCheck::maxCopies)
            refuse(path, row, QStringLiteral("“份数”不是 1 到 1000000 的整数"));
        l.copies = int(s.int64(3));
        if (s.type(4) != Statement::Type::Integer || !Kind::isValid(int(s.int64(4))))
            refuse(path, row, QStringLiteral("“报刊类型”不是 0、1 或 2"));
        l.kind = int(s.int64(4));
        l.period = text(s, 5, path, row, QStringLiteral("订期")).trimmed();
        if (l.period.isEmpty())
            refuse(path, row, QStringLiteral("订单没有订期"));
        l.annualPrice = price(s, 6, path, row, QStringLiteral("全年价"));
        l.monthlyPrice = price(s, 7, path, row, QStringLiteral("月价"));
        const std::optional<double> amount = price(s, 8, path, row, QStringLiteral("金额"));
        if (!amount)
            refuse(path, row, QStringLiteral("订单没有金额"));
        l.amount = *amount;
        if (const QString why = UnitLineCheck::problem(l); !why.isEmpty())
            refuse(path, row, why);
        list.lines.push_back(std::move(l));
    }
    db.exec(QStringLiteral("COMMIT"));
    return list;
}

} // namespace

UnitList read(const QString& path, const QString& password)
{
    const FileFingerprint print = FileFingerprint::of(path);
    Connection db;
    try {
        db.openUntrusted(path, password);
    } catch (const DatabaseOpenError& e) {
        throw AppError(QStringLiteral("%1: %2").arg(path, openFailure(e)));
    }
    UnitList list;
    try {
        list = readOpen(db, path);
    } catch (const EngineError& e) {
        // The engine's refusal of what the file holds (a view, a damaged
        // page, the bound of work): the file's fault, told in Chinese.
        if (db.workBoundHit())
            refuseFile(path,
                       QStringLiteral("%1（读取所需的工作量超出了任何订单文件）").arg(notOurs));
        if (e.cause() == EngineError::Cause::Damaged)
            refuseFile(path, QStringLiteral("文件已损坏（%1）").arg(e.engineWords()));
        refuseFile(path, QStringLiteral("%1（%2）").arg(notOurs, e.engineWords()));
    }
    list.size = print.size;
    list.checksum = print.sha256;
    list.fileName = QFileInfo(path).fileName();
    return list;
}

} // namespace DeskReader
