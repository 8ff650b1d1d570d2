#include "unit/UnitIntake.h"

#include "catalogue/CatalogueLookup.h"
#include "common/AppError.h"
#include "store/Connection.h"
#include "unit/UnitListFile.h"
#include "unit/UnitStore.h"
#include "unit/UnitSummary.h"

#include <algorithm>
#include <optional>

namespace UnitIntake {

namespace {

QString money(double v)
{
    return QString::number(v, 'f', 2);
}

QStringList noticesOf(const UnitSummary::DepartmentTotal& t)
{
    QStringList notices;
    for (const UnitSummary::DepartmentLine& l : t.lines) {
        const QString where =
            QStringLiteral("%1 %2 %3：").arg(t.department.name, l.line.code, l.line.period);
        if (l.unknownCode)
            notices << where + QStringLiteral("目录中没有这个代号");
        if (l.priceDiffers)
            notices << where +
                           QStringLiteral("价格与目录不同，按目录价计算为 %1").arg(money(l.amount));
        if (l.duplicate)
            notices << where + QStringLiteral("同一部门订期重叠");
    }
    return notices;
}

} // namespace

QString outcomeMessage(const UnitStore::AddResult& added, const UnitList& list)
{
    switch (added.outcome) {
    case UnitStore::AddResult::Outcome::SameFile:
        return QStringLiteral("与部门“%1”已收取的文件相同，未作改动").arg(added.department);
    case UnitStore::AddResult::Outcome::Added:
        return QStringLiteral("部门“%1”收取 %2 行").arg(added.department).arg(list.lines.size());
    case UnitStore::AddResult::Outcome::Replaced:
        return QStringLiteral("部门“%1”的订单已替换：新增 %2 行，删去 %3 行，份数改变 %4 行")
            .arg(added.department)
            .arg(added.linesAdded)
            .arg(added.linesRemoved)
            .arg(added.copiesChanged);
    }
    return {};
}

std::vector<Report> addFiles(Connection& db, const QStringList& files, const QString& password,
                             const QString& department)
{
    UnitStore store(db);
    std::vector<Report> reports;
    // Every file is read, and every check that refuses one made, before the
    // clerk's file is written: however long a department's file takes to
    // read, the clerk's file is not locked meanwhile, and a refused file
    // leaves nothing. What fails while writing fails the command.
    std::vector<std::optional<UnitList>> lists;
    {
        const CatalogueLookup catalogue(db);
        for (const QString& file : files) {
            Report r;
            r.file = file;
            std::optional<UnitList> list;
            try {
                list = UnitListFile::read(file, password, catalogue, department);
                // The list's own lines: what is marked cannot depend on the
                // other departments, and the whole store need not be read.
                r.notices = noticesOf(UnitSummary::checkedList(*list, catalogue));
                if (list->department.trimmed().isEmpty())
                    throw AppError(QStringLiteral("%1: 部门名称为空").arg(file));
            } catch (const AppError& e) {
                // Shown as it is: it must name the file it is about.
                const QString text = e.shownText();
                r.message = text.startsWith(file) ? text : QStringLiteral("%1: %2").arg(file, text);
                r.notices.clear();
                list.reset();
            }
            reports.push_back(std::move(r));
            lists.push_back(std::move(list));
        }
    }
    if (std::none_of(lists.begin(), lists.end(), [](const auto& l) { return l.has_value(); }))
        return reports; // nothing to store: the clerk's file is not touched
    QString failed;
    try {
        UnitStore::Batch all(db);
        for (size_t i = 0; i < lists.size(); ++i) {
            if (!lists[i])
                continue;
            Report& r = reports[i];
            const UnitStore::AddResult added = store.add(*lists[i]);
            r.ok = true;
            r.message = outcomeMessage(added, *lists[i]);
            if (added.outcome == UnitStore::AddResult::Outcome::SameFile)
                r.notices.clear();
        }
        all.commit();
    } catch (const AppError& e) {
        failed = e.shownText();
    }
    if (failed.isEmpty())
        return reports;
    // Rolled back: none of the files is stored, whatever was read.
    std::vector<Report> none;
    for (const QString& file : files) {
        Report r;
        r.file = file;
        r.message = QStringLiteral("%1: 未能保存（%2），本次的文件都没有收取").arg(file, failed);
        none.push_back(std::move(r));
    }
    return none;
}

} // namespace UnitIntake
