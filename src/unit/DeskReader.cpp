#include "unit/DeskReader.h"

#include "common/AppError.h"
#include "common/FileFingerprint.h"
#include "store/Connection.h"
#include "store/DatabaseOpenError.h"
#include "store/Kind.h"
#include "store/Statement.h"

#include <QFileInfo>
#include <cmath>

namespace DeskReader {

namespace {

[[noreturn]] void refuse(const QString& path, qint64 row, const QString& reason)
{
    throw AppError(QStringLiteral("%1:%2: %3").arg(path).arg(row).arg(reason));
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
    default:
        return QStringLiteral("不能打开（%1）").arg(e.message());
    }
}

} // namespace

UnitList read(const QString& path, const QString& password)
{
    UnitList list;
    const FileFingerprint print = FileFingerprint::of(path);
    list.size = print.size;
    list.checksum = print.sha256;
    list.fileName = QFileInfo(path).fileName();
    Connection db;
    try {
        db.openReadOnly(path, password);
    } catch (const DatabaseOpenError& e) {
        throw AppError(QStringLiteral("%1: %2").arg(path, openFailure(e)));
    }
    const QStringList tables = db.tables();
    if (!tables.contains(QStringLiteral("tOrder")) || !tables.contains(QStringLiteral("KH")))
        throw AppError(
            QStringLiteral("%1: 不是本程序的数据库文件（没有订单或客户资料）").arg(path));
    db.exec(QStringLiteral("BEGIN")); // one read: customer and orders agree
    {
        Statement kh(db.handle(), QStringLiteral("SELECT \"客户名称\" FROM KH ORDER BY rowid"));
        if (kh.step())
            list.department = kh.value(0).toString().trimmed();
    }
    Statement s(
        db.handle(),
        QStringLiteral("SELECT rowid, \"报刊代号\", \"报刊名称\", \"份数\", \"报刊类型\", "
                       "\"订期\", \"全年价\", \"月价\", \"金额\" FROM tOrder ORDER BY rowid"));
    while (s.step()) {
        const qint64 row = s.int64(0);
        UnitLine l;
        l.line = int(row);
        l.code = s.value(1).toString().trimmed();
        if (l.code.isEmpty())
            refuse(path, row, QStringLiteral("订单没有报刊代号"));
        l.name = s.value(2).toString();
        if (s.type(3) != Statement::Type::Integer || s.int64(3) < 1 || s.int64(3) > 1000000)
            refuse(path, row, QStringLiteral("“份数”不是 1 到 1000000 的整数"));
        l.copies = int(s.int64(3));
        if (s.type(4) != Statement::Type::Integer || !Kind::isValid(int(s.int64(4))))
            refuse(path, row, QStringLiteral("“报刊类型”不是 0、1 或 2"));
        l.kind = int(s.int64(4));
        l.period = s.value(5).toString().trimmed();
        if (l.period.isEmpty())
            refuse(path, row, QStringLiteral("订单没有订期"));
        l.annualPrice = price(s, 6, path, row, QStringLiteral("全年价"));
        l.monthlyPrice = price(s, 7, path, row, QStringLiteral("月价"));
        const std::optional<double> amount = price(s, 8, path, row, QStringLiteral("金额"));
        if (!amount)
            refuse(path, row, QStringLiteral("订单没有金额"));
        l.amount = *amount;
        list.lines.push_back(std::move(l));
    }
    db.exec(QStringLiteral("COMMIT"));
    return list;
}

} // namespace DeskReader
