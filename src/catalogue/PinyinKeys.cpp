/*
 * Turns catalogue text into pinyin strings and a typed Latin keyword into the form that can be
 * found inside them. keysOf() asks readings() about each non-ASCII character; readings() tries the
 * polyphone table first and goes to ICU only when the table has no entry. extend() then multiplies
 * the readings into variants, once for full syllables and once for initials. Keys and keyword can
 * meet because both sides apply NFKC, lowercase the letters and let only a-z and 0-9 through. The
 * ICU instance and its cache are shared by all callers behind one mutex.
 */
#include "catalogue/PinyinKeys.h"

#include "common/AppError.h"
#include "store/StoredSchema.h"

#include <QHash>
#include <QMutex>
#include <QMutexLocker>

#include <memory>
#include <unicode/translit.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>
#include <unicode/uscript.h>

namespace PinyinKeys {
namespace {

// Characters read two ways in periodical titles. ICU gives one reading per
// character (长 as zhǎng, 重 as zhòng, 行 as xíng), which misses 长江, 重庆
// and 银行; both readings are kept and a title matches through either.
const QHash<char32_t, QStringList>& polyphones()
{
    static const QHash<char32_t, QStringList> table = {
        {U'行', {"hang", "xing"}},   {U'长', {"chang", "zhang"}}, {U'重', {"zhong", "chong"}},
        {U'乐', {"le", "yue"}},      {U'都', {"du", "dou"}},      {U'会', {"hui", "kuai"}},
        {U'朝', {"chao", "zhao"}},   {U'藏', {"zang", "cang"}},   {U'传', {"chuan", "zhuan"}},
        {U'还', {"hai", "huan"}},    {U'校', {"xiao", "jiao"}},   {U'曾', {"zeng", "ceng"}},
        {U'解', {"jie", "xie"}},     {U'省', {"sheng", "xing"}},  {U'调', {"diao", "tiao"}},
        {U'单', {"dan", "shan"}},    {U'厦', {"xia", "sha"}},     {U'参', {"can", "shen"}},
        {U'系', {"xi", "ji"}},       {U'和', {"he", "huo"}},      {U'地', {"di", "de"}},
        {U'大', {"da", "dai"}},      {U'率', {"lu", "shuai"}},    {U'识', {"shi", "zhi"}},
        {U'降', {"jiang", "xiang"}}, {U'便', {"bian", "pian"}},   {U'模', {"mo", "mu"}},
        {U'蚌', {"bang", "beng"}},   {U'六', {"liu", "lu"}},      {U'车', {"che", "ju"}},
        {U'阿', {"a", "e"}},
    };
    return table;
}

// ICU's transliterator is costly to create (more than half a second) and not
// safe to share between threads: one instance, behind a lock, with the
// readings it gave cached per character.
class IcuReadings {
public:
    QStringList readings(char32_t c)
    {
        // Held for the whole call: it covers the cache, the first creation and the
        // transliteration, so two threads cannot both create the instance or touch the cache at
        // once.
        QMutexLocker lock(&m_mutex);
        const auto cached = m_cache.constFind(c);
        if (cached != m_cache.constEnd())
            return *cached;
        if (!m_transliterator) {
            UErrorCode status = U_ZERO_ERROR;
            m_transliterator.reset(icu::Transliterator::createInstance("Han-Latin; Latin-ASCII",
                                                                       UTRANS_FORWARD, status));
            // Nothing has been cached for the character at this point, so a later call tries
            // again.
            if (U_FAILURE(status) || !m_transliterator)
                throw AppError(QStringLiteral("Pinyin readings unavailable: ICU says %1")
                                   .arg(QString::fromLatin1(u_errorName(status))));
        }
        icu::UnicodeString text{UChar32(c)};
        m_transliterator->transliterate(text);
        std::string latin;
        text.toUTF8String(latin);
        QString reading;
        // Latin-ASCII has already removed the tone marks, so 京 arrives as "jing". Blanks are
        // skipped; any other character means ICU passed something through unconverted, and the
        // whole reading is dropped rather than kept in part.
        for (const char ch : latin) {
            if (ch >= 'a' && ch <= 'z')
                reading += QLatin1Char(ch);
            else if (ch >= 'A' && ch <= 'Z')
                reading += QLatin1Char(char(ch - 'A' + 'a'));
            else if (ch != ' ') {
                reading.clear(); // not transliterated: no reading known
                break;
            }
        }
        QStringList result = reading.isEmpty() ? QStringList() : QStringList{reading};
        // An empty result is cached as well, so a character without a reading is transliterated
        // only once.
        m_cache.insert(c, result);
        return result;
    }

private:
    QMutex m_mutex;
    std::unique_ptr<icu::Transliterator> m_transliterator;
    QHash<char32_t, QStringList> m_cache;
};

IcuReadings& icuReadings()
{
    static IcuReadings instance;
    return instance;
}

bool isHan(char32_t c)
{
    UErrorCode status = U_ZERO_ERROR;
    return uscript_getScript(UChar32(c), &status) == USCRIPT_HAN && U_SUCCESS(status);
}

// Appends one position's choices to every variant; past the cap only the
// first choice is taken, so the count stays bounded.
void extend(QStringList& variants, const QStringList& choices)
{
    // With 8 variants and 2 choices the product is 16 and all are kept; with 16 and 2 it would be
    // 32, so each variant just gets the first choice. That is why the order of readings matters.
    // `choices` must not be empty: the product would be 0 and the loops below would leave no
    // variants at all.
    if (variants.size() * choices.size() > MaxVariants) {
        for (QString& v : variants)
            v += choices.first();
        return;
    }
    QStringList next;
    for (const QString& v : variants) {
        for (const QString& c : choices) {
            const QString joined = v + c;
            // Different splits can join to the same string ("xi" + "an" and "xia" + "n"), and a
            // repeat would use up room under the cap.
            if (!next.contains(joined))
                next << joined;
        }
    }
    variants = next;
}

} // namespace

QStringList keyedFields()
{
    return {StoredSchema::title};
}

QStringList readings(char32_t character)
{
    if (!isHan(character))
        return {};
    const auto own = polyphones().constFind(character);
    if (own != polyphones().constEnd())
        return *own;
    return icuReadings().readings(character);
}

QString keysOf(const QString& text)
{
    // Both lists start with one empty variant because extend() multiplies what is there; an empty
    // list would stay empty.
    QStringList full{QString()};
    QStringList initials{QString()};
    bool anyHan = false;
    // Full-width letters and digits read as their ASCII forms.
    const QString normalized = text.normalized(QString::NormalizationForm_KC);
    // Goes by code points, so a character beyond the 16-bit range arrives whole and not as two
    // surrogates.
    for (const char32_t c : normalized.toUcs4()) {
        if (c < 0x80) {
            const char ch = char(c);
            if ((ch >= 'a' && ch <= 'z') || (ch >= '0' && ch <= '9') || (ch >= 'A' && ch <= 'Z')) {
                const QString kept(QChar(ch).toLower());
                extend(full, {kept});
                extend(initials, {kept});
            }
            continue;
        }
        const QStringList r = readings(c);
        if (r.isEmpty())
            continue;
        anyHan = true;
        // Readings that share an initial count once: 都 (du, dou) adds only "d", while 行 (hang,
        // xing) adds "h" and "x".
        QStringList firsts;
        for (const QString& reading : r) {
            if (!firsts.contains(reading.left(1)))
                firsts << reading.left(1);
        }
        extend(full, r);
        extend(initials, firsts);
    }
    if (!anyHan)
        return QString();
    // For 银行 this gives "yinhang|yinxing|yh|yx". The separator keeps a keyword from matching
    // across the end of one variant and the start of the next.
    return (full + initials).join(QChar(Separator));
}

QString searchKey(const QString& keyword)
{
    QString key;
    bool anyLetter = false;
    for (const QChar c : keyword.normalized(QString::NormalizationForm_KC)) {
        if (c.isSpace())
            continue;
        const char16_t u = c.unicode();
        if ((u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z')) {
            anyLetter = true;
            key += c.toLower();
        } else if (u >= '0' && u <= '9') {
            key += c;
        } else {
            // One character outside letters, digits and blanks rejects the whole keyword, so
            // "ren%" gives no key while "Ren Min" gives "renmin".
            return QString();
        }
    }
    // Digits alone do not count as pinyin: "2024" gives an empty key.
    return anyLetter ? key : QString();
}

} // namespace PinyinKeys
