#pragma once

// A department's list as the unit's clerk takes it in: the input is written
// to a file of the given suffix and read by UnitListFile as `unit add` reads
// it. The reader either refuses it, naming the file, or returns lines that
// every check at the door passes: no crash, no hang, nothing wrong taken in.
#include "FuzzCheck.h"

#include "catalogue/CatalogueLookup.h"
#include "common/AppError.h"
#include "unit/UnitLineCheck.h"
#include "unit/UnitListFile.h"
#include "unit/UnitSummary.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cmath>

#include <cstddef>
#include <cstdint>

namespace UnitListFuzz {

inline bool shownSafely(const QString& text)
{
    for (const QChar c : text)
        if (c.unicode() < 0x20 || (c.unicode() >= 0x7F && c.unicode() <= 0x9F) ||
            (c.unicode() >= 0x202A && c.unicode() <= 0x202E) ||
            (c.unicode() >= 0x2066 && c.unicode() <= 0x2069) || c.unicode() == 0x200E ||
            c.unicode() == 0x200F)
            return false;
    return true;
}

inline void run(const uint8_t* data, size_t size, const QString& fileName, const QString& password)
{
    static QTemporaryDir dir;
    FUZZ_CHECK(dir.isValid());
    const QString path = dir.filePath(fileName);
    {
        QFile f(path);
        FUZZ_CHECK(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        FUZZ_CHECK(f.write(reinterpret_cast<const char*>(data), qint64(size)) == qint64(size));
    }
    const CatalogueLookup catalogue;
    try {
        const UnitList list = UnitListFile::read(path, password, catalogue);
        FUZZ_CHECK(!list.department.isEmpty());
        FUZZ_CHECK(shownSafely(list.department));
        FUZZ_CHECK(list.lines.size() <= size_t(UnitLineCheck::maxLines));
        for (const UnitLine& l : list.lines) {
            UnitLine again = l;
            FUZZ_CHECK(UnitLineCheck::problem(again).isEmpty());
            FUZZ_CHECK(again.name == l.name); // cleaned already
            FUZZ_CHECK(shownSafely(l.name));
        }
        const UnitSummary::DepartmentTotal t = UnitSummary::checkedList(list, catalogue);
        FUZZ_CHECK(t.lines.size() == list.lines.size());
        FUZZ_CHECK(std::isfinite(t.amount));
    } catch (const AppError& e) {
        // Refused: the message names the file.
        FUZZ_CHECK(e.message().startsWith(path));
    }
    QFile::remove(path);
}

} // namespace UnitListFuzz
