// UnitStore's readers that sum or stream in the engine, so that what the
// summary keeps does not grow with the number of lines.
#include "unit/UnitStore.h"

#include "store/Connection.h"
#include "store/Statement.h"

#include <cstring>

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
    // Kept summed beside the lines (keepGroups); until they are, summed here.
    Statement s(m_db.handle(),
                groupsKept()
                    ? QStringLiteral("SELECT \"kind\", \"code\", \"period\", \"copies\", "
                                     "\"amount\" FROM UnitGroupTotal")
                    : QStringLiteral("SELECT \"kind\", \"code\", \"period\", "
                                     "sum(\"copies\"), sum(\"amount\") FROM UnitLine GROUP BY "
                                     "\"kind\", \"code\", \"period\""));
    while (s.step()) {
        LineGroup g;
        g.kind = int(s.int64(0));
        g.code = textOf(s, 1);
        g.period = textOf(s, 2);
        g.copies = s.int64(3);
        g.amount = s.real(4);
        result.push_back(std::move(g));
    }
    return result;
}

QString UnitStore::firstTitle(int kind, const QString& code, const QString& period) const
{
    Statement s(m_db.handle(),
                QStringLiteral("SELECT l.\"name\" FROM UnitLine l JOIN UnitDepartment d ON "
                               "d.\"id\" = l.\"department\" WHERE l.\"kind\" = ? AND "
                               "l.\"code\" = ? AND l.\"period\" = ? ORDER BY d.\"name\", "
                               "l.\"id\" LIMIT 1"));
    s.bindAll({qint64(kind), code, period});
    return s.step() ? textOf(s, 0) : QString();
}

void UnitStore::forEachLine(const std::function<void(const LineCopies&)>& take) const
{
    if (!hasTables())
        return;
    // In the group index's order: the code and period become texts only
    // when they change, not 200,000 times.
    Statement s(m_db.handle(),
                QStringLiteral("SELECT \"kind\", \"code\", \"period\", \"copies\", "
                               "\"amount\", \"department\" FROM UnitLine INDEXED BY "
                               "UnitLineGroup ORDER BY \"kind\", \"code\", \"period\""));
    LineCopies l;
    QByteArray code;
    QByteArray period;
    const auto changed = [&](int col, QByteArray& held) {
        int bytes = 0;
        const char* text = s.utf8(col, &bytes);
        if (held.size() == bytes && std::memcmp(held.constData(), text, size_t(bytes)) == 0)
            return false;
        held = QByteArray(text, bytes);
        return true;
    };
    bool first = true;
    while (s.step()) {
        const int kind = int(s.int64(0));
        const bool codeChanged = changed(1, code);
        const bool periodChanged = changed(2, period);
        l.newGroup = first || kind != l.kind || codeChanged || periodChanged;
        first = false;
        if (l.newGroup) {
            l.kind = kind;
            l.code = QString::fromUtf8(code);
            l.period = QString::fromUtf8(period);
        }
        l.copies = int(s.int64(3));
        l.amount = s.real(4);
        l.department = s.int64(5);
        take(l);
    }
}

void UnitStore::forEachLineOf(qint64 department,
                              const std::function<void(const LineCopies&)>& take) const
{
    if (!hasTables())
        return;
    Statement s(m_db.handle(),
                QStringLiteral("SELECT \"kind\", \"code\", \"period\", \"copies\", "
                               "\"amount\" FROM UnitLine WHERE \"department\" = ? ORDER BY "
                               "\"id\""));
    s.bind(1, department);
    LineCopies l;
    l.department = department;
    while (s.step()) {
        l.kind = int(s.int64(0));
        l.code = textOf(s, 1);
        l.period = textOf(s, 2);
        l.copies = int(s.int64(3));
        l.amount = s.real(4);
        take(l);
    }
}
