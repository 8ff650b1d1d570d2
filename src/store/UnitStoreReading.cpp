// UnitStore's readers that sum or stream in the engine, so that what the
// summary keeps does not grow with the number of lines.
#include "store/UnitStore.h"

#include "store/Connection.h"
#include "store/Statement.h"

namespace {

QString textOf(const Statement& s, int col)
{
    int bytes = 0;
    const char* text = s.utf8(col, &bytes);
    return QString::fromUtf8(text, bytes);
}

} // namespace

std::vector<UnitStore::LineGroup> UnitStore::lineGroups() const
{
    std::vector<LineGroup> result;
    if (!hasTables())
        return result;
    // min() picks the row whose bare columns are read: the first department
    // by name, then the line read first (char(1) sorts before every letter
    // of a name, so a name's prefix still comes first).
    Statement s(m_db.handle(),
                QStringLiteral("SELECT l.\"kind\", l.\"code\", l.\"period\", l.\"name\", "
                               "sum(l.\"copies\"), sum(l.\"amount\"), min(d.\"name\" || char(1) "
                               "|| printf('%020d', l.\"id\")) FROM UnitLine l JOIN "
                               "UnitDepartment d ON d.\"id\" = l.\"department\" GROUP BY "
                               "l.\"kind\", l.\"code\", l.\"period\""));
    while (s.step()) {
        LineGroup g;
        g.kind = int(s.int64(0));
        g.code = textOf(s, 1);
        g.period = textOf(s, 2);
        g.name = textOf(s, 3);
        g.copies = s.int64(4);
        g.amount = s.real(5);
        result.push_back(std::move(g));
    }
    return result;
}

void UnitStore::forEachLine(const std::function<void(const LineCopies&)>& take) const
{
    if (!hasTables())
        return;
    Statement s(m_db.handle(),
                QStringLiteral("SELECT \"department\", \"kind\", \"code\", \"period\", "
                               "\"copies\", \"amount\" FROM UnitLine"));
    LineCopies l;
    while (s.step()) {
        l.department = s.int64(0);
        l.kind = int(s.int64(1));
        l.code = textOf(s, 2);
        l.period = textOf(s, 3);
        l.copies = int(s.int64(4));
        l.amount = s.real(5);
        take(l);
    }
}
