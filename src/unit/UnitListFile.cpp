#include "unit/UnitListFile.h"

#include "common/AppError.h"
#include "common/FileFingerprint.h"
#include "common/LocalPath.h"
#include "common/SystemReason.h"
#include "orders/OrderGrid.h"
#include "output/SheetCells.h"
#include "store/Kind.h"
#include "unit/DeskReader.h"
#include "unit/UnitLineCheck.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cmath>

namespace UnitListFile {

namespace {

[[noreturn]] void refuseAt(const QString& path, qint64 row, const QString& reason)
{
    throw AppError(QStringLiteral("%1:%2: %3").arg(path).arg(row).arg(reason));
}

QString cellText(const QVariant& v)
{
    if (!v.isValid() || v.isNull())
        return QString();
    if (v.typeId() == QMetaType::Double)
        return QString::number(v.toDouble(), 'g', 15);
    return v.toString();
}

// A number cell, or (CSV) a text that is one.
std::optional<double> cellNumber(const QVariant& v)
{
    if (v.typeId() == QMetaType::Double)
        return v.toDouble();
    bool ok = false;
    const double d = v.toString().trimmed().toDouble(&ok);
    return ok ? std::optional<double>(d) : std::nullopt;
}

// "某单位(地址：...;电话：...)（邮发报刊）.xls": the name before the address,
// the kind from its label.
void fromFileName(const QString& path, QString* department, int* kind)
{
    QString base = QFileInfo(path).completeBaseName();
    *kind = -1;
    for (int k = 0; k < Kind::Count; ++k) {
        if (base.endsWith(Kind::label(k))) {
            *kind = k;
            base.chop(Kind::label(k).size());
            break;
        }
    }
    const qsizetype address = base.indexOf(QStringLiteral("(地址："));
    if (address >= 0)
        base.truncate(address);
    *department = base.trimmed();
}

UnitList readExported(const QString& path, const SheetCells::Rows& rows,
                      const CatalogueLookup& catalogue)
{
    UnitList list;
    int kind = -1;
    fromFileName(path, &list.department, &kind);
    const QStringList titles = exportedColumns();
    if (rows.empty())
        refuseAt(path, 1, QStringLiteral("文件是空的，不是导出的订单"));
    for (int c = 0; c < titles.size(); ++c) {
        const QString seen = c < int(rows[0].size()) ? cellText(rows[0][size_t(c)]) : QString();
        if (seen != titles[c])
            refuseAt(path, 1,
                     QStringLiteral("第 %1 列的标题是“%2”，导出的订单应为“%3”")
                         .arg(c + 1)
                         .arg(seen, titles[c]));
    }
    for (size_t r = 1; r < rows.size(); ++r) {
        const SheetCells::Row& row = rows[r];
        const qint64 line = qint64(r) + 1;
        auto cell = [&](int c) { return c < int(row.size()) ? row[size_t(c)] : QVariant(); };
        const QString code = cellText(cell(0)).trimmed();
        if (code == QStringLiteral("合计") && r + 1 == rows.size())
            break; // the footer of sums
        bool empty = true;
        for (const QVariant& v : row)
            empty = empty && cellText(v).isEmpty();
        if (empty)
            continue;
        if (code.isEmpty())
            refuseAt(path, line, QStringLiteral("没有报刊代号"));
        if (list.lines.size() >= size_t(UnitLineCheck::maxLines))
            refuseAt(
                path, line,
                QStringLiteral("订单超过 %1 行，不是一个部门的订单").arg(UnitLineCheck::maxLines));
        UnitLine l;
        l.line = int(line);
        l.code = code;
        l.name = cellText(cell(1));
        const std::optional<double> copies = cellNumber(cell(2));
        if (!copies || *copies != std::floor(*copies) || *copies < 1 || *copies > 1000000)
            refuseAt(path, line,
                     QStringLiteral("份数“%1”不是 1 到 1000000 的整数")
                         .arg(UnitLineCheck::cleanedName(cellText(cell(2)).left(40))));
        l.copies = int(*copies);
        l.period = cellText(cell(3)).trimmed();
        if (l.period.isEmpty())
            refuseAt(path, line, QStringLiteral("没有订期"));
        const std::optional<double> amount = cellNumber(cell(4));
        if (!amount || !std::isfinite(*amount) || *amount < 0)
            refuseAt(path, line,
                     QStringLiteral("金额“%1”不是有效的数")
                         .arg(UnitLineCheck::cleanedName(cellText(cell(4)).left(40))));
        l.amount = *amount;
        l.kind = kind < 0 ? 0 : kind; // checked here; the kind itself is settled below
        if (const QString why = UnitLineCheck::problem(l); !why.isEmpty())
            refuseAt(path, line, why);
        list.lines.push_back(std::move(l));
    }
    if (kind < 0 && !list.lines.empty()) {
        for (int k = 0; k < Kind::Count && kind < 0; ++k)
            if (catalogue.find(k, list.lines.front().code))
                kind = k;
    }
    list.kind = kind < 0 ? 0 : kind;
    for (UnitLine& l : list.lines)
        l.kind = list.kind;
    return list;
}

} // namespace

QStringList exportedColumns()
{
    QStringList titles;
    for (const GridColumn& c : OrderGrid::columns())
        titles << c.caption();
    return titles;
}

UnitList read(const QString& path, const QString& password, const CatalogueLookup& catalogue,
              const QString& department)
{
    const QString suffix = QFileInfo(path).suffix().toLower();
    UnitList list;
    if (suffix == QStringLiteral("gdb")) {
        if (QFileInfo(path).size() > maxDeskBytes)
            throw AppError(QStringLiteral("%1: 文件大于 %2 MiB，不是一个部门的订单文件")
                               .arg(path)
                               .arg(maxDeskBytes >> 20));
        list = DeskReader::read(path, password);
        if (list.department.isEmpty()) // a desk without a customer record: its folder
            list.department = QFileInfo(path).absoluteDir().dirName();
    } else {
        FileFingerprint print;
        SheetCells::Rows rows;
        if (suffix == QStringLiteral("csv")) {
            print = FileFingerprint::of(path);
            if (print.size > SheetCells::maxFileBytes)
                throw AppError(QStringLiteral("%1: 文件过大，不是导出的订单").arg(path));
            rows = SheetCells::readCsv(path);
        } else if (suffix == QStringLiteral("xls") || suffix == QStringLiteral("xlsx")) {
            // Read once, whole: the checksum and the cells come from the same bytes.
            if (!LocalPath::isFile(path))
                throw AppError(QStringLiteral("%1: 不是可读的普通文件").arg(path));
            QFile file;
            if (const int error = LocalPath::openForReading(file, path))
                throw AppError(
                    QStringLiteral("%1: 不能读取（%2）").arg(path, SystemReason::chinese(error)));
            // Refused by its size before anything is read: a read of up to
            // the bound would first allocate the whole bound.
            if (file.size() > SheetCells::maxFileBytes)
                throw AppError(QStringLiteral("%1: 文件过大，不是导出的订单").arg(path));
            const QByteArray bytes = file.read(file.size() + 1);
            // The checksum of exactly the bytes read.
            print.size = bytes.size();
            print.sha256 = QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex();
            if (print.size > SheetCells::maxFileBytes)
                throw AppError(QStringLiteral("%1: 文件过大，不是导出的订单").arg(path));
            rows = suffix == QStringLiteral("xls") ? SheetCells::readXls(path, bytes)
                                                   : SheetCells::readXlsx(path, bytes);
        } else {
            throw AppError(
                QStringLiteral("%1: 只能收取 vedosys.gdb 或导出的 .xls、.xlsx、.csv 订单")
                    .arg(path));
        }
        list = readExported(path, rows, catalogue);
        list.size = print.size;
        list.checksum = print.sha256;
        list.fileName = QFileInfo(path).fileName();
    }
    if (!department.trimmed().isEmpty())
        list.department = department.trimmed();
    if (list.department.size() > UnitLineCheck::maxTextLength)
        throw AppError(QStringLiteral("%1: 部门的名称超过 %2 个字符")
                           .arg(path)
                           .arg(UnitLineCheck::maxTextLength));
    // Shown in the window, the terminal, the print and the exports: never
    // a control character or one that turns the line around.
    list.department = UnitLineCheck::cleanedName(list.department);
    if (list.department.isEmpty())
        throw AppError(QStringLiteral("%1: 不知道部门的名称，请指定").arg(path));
    return list;
}

} // namespace UnitListFile
