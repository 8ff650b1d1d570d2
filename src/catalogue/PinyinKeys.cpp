#include "catalogue/PinyinKeys.h"

#include "common/AppError.h"
#include "store/StoredSchema.h"

#include <QCoreApplication>
#include <QHash>
#include <QMutex>
#include <QMutexLocker>
#include <QSet>

#include <memory>
#include <unicode/translit.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>
#include <unicode/uscript.h>

namespace PinyinKeys {
namespace {

// Readings are written with v for ü (lv 律, nv 女), as Chinese input methods
// type it; readings() gives them with u, keysOf() with both.
//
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
        {U'大', {"da", "dai"}},      {U'率', {"lv", "shuai"}},    {U'识', {"shi", "zhi"}},
        {U'降', {"jiang", "xiang"}}, {U'便', {"bian", "pian"}},   {U'模', {"mo", "mu"}},
        {U'蚌', {"bang", "beng"}},   {U'六', {"liu", "lu"}},      {U'车', {"che", "ju"}},
        {U'阿', {"a", "e"}},         {U'似', {"si", "shi"}},      {U'佛', {"fo", "fu"}},
        {U'拓', {"tuo", "ta"}},      {U'泊', {"bo", "po"}},
    };
    return table;
}

// Words whose characters are read otherwise than alone (畜 is chù alone, xù
// in 畜牧): in such a word each character has the word's reading only. The
// words of periodical titles where ICU's reading of a character is wrong: the
// sciences' and trades' terms, place names. Syllables toneless, ü as v.
const QHash<QString, QStringList>& words()
{
    static const QHash<QString, QStringList> table = [] {
        const char16_t* const entries[][2] = {
            // 畜 xù
            {u"畜牧", u"xu mu"},
            {u"畜产", u"xu chan"},
            {u"畜禽", u"xu qin"},
            {u"畜养", u"xu yang"},
            // 弹 tán
            {u"弹性", u"tan xing"},
            {u"弹簧", u"tan huang"},
            {u"弹塑", u"tan su"},
            {u"弹力", u"tan li"},
            {u"弹奏", u"tan zou"},
            {u"弹琴", u"tan qin"},
            // 轧 zhá
            {u"轧钢", u"zha gang"},
            {u"轧制", u"zha zhi"},
            {u"轧机", u"zha ji"},
            {u"轧辊", u"zha gun"},
            {u"热轧", u"re zha"},
            {u"冷轧", u"leng zha"},
            // 壳 qiào
            {u"地壳", u"di qiao"},
            {u"甲壳", u"jia qiao"},
            {u"躯壳", u"qu qiao"},
            // 椎 zhuī
            {u"脊椎", u"ji zhui"},
            {u"颈椎", u"jing zhui"},
            {u"腰椎", u"yao zhui"},
            {u"胸椎", u"xiong zhui"},
            {u"椎间", u"zhui jian"},
            {u"椎体", u"zhui ti"},
            {u"椎管", u"zhui guan"},
            // 埔 pǔ
            {u"黄埔", u"huang pu"},
            {u"埔里", u"pu li"},
            // 给 jǐ
            {u"给水", u"ji shui"},
            {u"供给", u"gong ji"},
            {u"补给", u"bu ji"},
            {u"自给", u"zi ji"},
            {u"给予", u"ji yu"},
            {u"配给", u"pei ji"},
            // 薄 bó, 角 jué, 的 dì, 称 chèn, 了 liǎo, 没 mò, 膀 páng, 粘 nián
            {u"薄膜", u"bo mo"},
            {u"薄弱", u"bo ruo"},
            {u"角色", u"jue se"},
            {u"主角", u"zhu jue"},
            {u"目的", u"mu di"},
            {u"的确", u"di que"},
            {u"对称", u"dui chen"},
            {u"称职", u"chen zhi"},
            {u"匀称", u"yun chen"},
            {u"了解", u"liao jie"},
            {u"淹没", u"yan mo"},
            {u"埋没", u"mai mo"},
            {u"膀胱", u"pang guang"},
            {u"粘度", u"nian du"},
            {u"粘土", u"nian tu"},
            {u"粘接", u"nian jie"},
            {u"粘合", u"nian he"},
            {u"粘结", u"nian jie"},
            {u"粘胶", u"nian jiao"},
            {u"粘性", u"nian xing"},
            // 着 zhuó, 削 xiāo, 卜 bǔ, 刨 bào, 卡 qiǎ, 劲 jìng, 扎 zā
            {u"着陆", u"zhuo lu"},
            {u"着重", u"zhuo zhong"},
            {u"着眼", u"zhuo yan"},
            {u"着手", u"zhuo shou"},
            {u"着力", u"zhuo li"},
            {u"切削", u"qie xiao"},
            {u"削面", u"xiao mian"},
            {u"占卜", u"zhan bu"},
            {u"刨床", u"bao chuang"},
            {u"关卡", u"guan qia"},
            {u"强劲", u"qiang jing"},
            {u"劲旅", u"jing lv"},
            {u"包扎", u"bao za"},
            // 差 chā/chāi/cī, 参 cēn, 处 chǔ, 露 lòu, 血 xiě, 说 shuì
            {u"差异", u"cha yi"},
            {u"差别", u"cha bie"},
            {u"偏差", u"pian cha"},
            {u"误差", u"wu cha"},
            {u"出差", u"chu chai"},
            {u"参差", u"cen ci"},
            {u"游说", u"you shui"},
            // 秘 bì, 龟 jūn, 柏 bó, 番 pān, 铅 yán, 枞 zōng, 莘 xīn, 蔓 màn
            {u"秘鲁", u"bi lu"},
            {u"龟裂", u"jun lie"},
            {u"龟兹", u"qiu ci"},
            {u"柏林", u"bo lin"},
            {u"番禺", u"pan yu"},
            {u"铅山", u"yan shan"},
            {u"枞阳", u"zong yang"},
            {u"莘庄", u"xin zhuang"},
            {u"牛仔", u"niu zai"},
            {u"大埔", u"da bu"},
            {u"蚌埠", u"beng bu"},
            {u"六安", u"lu an"},
            {u"乐清", u"yue qing"},
            {u"单县", u"shan xian"},
            {u"会计", u"kuai ji"},
            {u"重庆", u"chong qing"},
            {u"厦门", u"xia men"},
            // 率 lǜ, 绿 lǜ: with v as typed
            {u"效率", u"xiao lv"},
            {u"频率", u"pin lv"},
            {u"概率", u"gai lv"},
            {u"功率", u"gong lv"},
            {u"税率", u"shui lv"},
            {u"汇率", u"hui lv"},
            {u"利率", u"li lv"},
            {u"速率", u"su lv"},
        };
        QHash<QString, QStringList> t;
        for (const auto& e : entries) {
            const QString word = QString::fromUtf16(e[0]);
            const QStringList syllables =
                QString::fromUtf16(e[1]).split(QLatin1Char(' '), Qt::SkipEmptyParts);
            // One syllable per character, or the word is not used at all.
            if (syllables.size() == word.toUcs4().size())
                t.insert(word, syllables);
        }
        return t;
    }();
    return table;
}

// The longest word of words(), in characters.
qsizetype maxWordLength()
{
    static const qsizetype longest = [] {
        qsizetype n = 0;
        for (auto it = words().cbegin(); it != words().cend(); ++it)
            n = qMax(n, it.key().toUcs4().size());
        return n;
    }();
    return longest;
}

// The characters a word of words() starts with: only there is a word looked up.
const QSet<char32_t>& wordStarts()
{
    static const QSet<char32_t> starts = [] {
        QSet<char32_t> s;
        for (auto it = words().cbegin(); it != words().cend(); ++it)
            s.insert(it.key().toUcs4().first());
        return s;
    }();
    return starts;
}

// A reading with v for ü as keys hold it: with u, then with v.
QStringList spellings(const QString& reading)
{
    if (!reading.contains(QLatin1Char('v')))
        return {reading};
    return {QString(reading).replace(QLatin1Char('v'), QLatin1Char('u')), reading};
}

// The readings of one character with v for ü: the table's or ICU's.
QStringList readingsWithV(char32_t character);

// ICU's transliterator is costly to create (more than half a second) and not
// safe to share between threads: one instance, behind a lock, with the
// readings it gave cached per character.
class IcuReadings {
public:
    QStringList readings(char32_t c)
    {
        QMutexLocker lock(&m_mutex);
        const auto cached = m_cache.constFind(c);
        if (cached != m_cache.constEnd())
            return *cached;
        if (!m_transliterator) {
            UErrorCode status = U_ZERO_ERROR;
            // Tone marks are dropped below; ü is kept apart from u (as v).
            m_transliterator.reset(
                icu::Transliterator::createInstance("Han-Latin", UTRANS_FORWARD, status));
            if (U_FAILURE(status) || !m_transliterator)
                throw AppError(QCoreApplication::translate(
                                   "vedosys-cli", "Pinyin readings unavailable: ICU says %1")
                                   .arg(QString::fromLatin1(u_errorName(status))));
        }
        icu::UnicodeString text{UChar32(c)};
        m_transliterator->transliterate(text);
        std::string latin;
        text.toUTF8String(latin);
        // Decomposed, a tone mark and the diaeresis of ü follow their letter.
        const QString decomposed =
            QString::fromStdString(latin).normalized(QString::NormalizationForm_D);
        QString reading;
        for (const QChar qc : decomposed) {
            const char16_t ch = qc.unicode();
            if (ch >= 'a' && ch <= 'z')
                reading += qc;
            else if (ch >= 'A' && ch <= 'Z')
                reading += QChar(char16_t(ch - 'A' + 'a'));
            else if (ch == 0x0308 && reading.endsWith(QLatin1Char('u')))
                reading.back() = QLatin1Char('v'); // ü, as input methods type it
            else if (ch >= 0x0300 && ch <= 0x036F)
                continue; // a tone mark
            else if (ch != ' ') {
                reading.clear(); // not transliterated: no reading known
                break;
            }
        }
        QStringList result = reading.isEmpty() ? QStringList() : QStringList{reading};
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

QStringList readingsWithV(char32_t character)
{
    if (!isHan(character))
        return {};
    const auto own = polyphones().constFind(character);
    if (own != polyphones().constEnd())
        return *own;
    return icuReadings().readings(character);
}

} // namespace

QStringList keyedFields()
{
    return {StoredSchema::title};
}

QStringList readings(char32_t character)
{
    QStringList toneless;
    for (const QString& r : readingsWithV(character)) {
        const QString plain = spellings(r).first();
        if (!toneless.contains(plain))
            toneless << plain;
    }
    return toneless;
}

QString keysOf(const QString& text)
{
    QStringList full{QString()};
    QStringList initials{QString()};
    bool anyHan = false;
    // Full-width letters and digits read as their ASCII forms.
    const QString normalized = text.normalized(QString::NormalizationForm_KC);
    const QList<uint> chars = normalized.toUcs4();
    // The readings of the characters in a word of the table, by position.
    QHash<qsizetype, QString> inWord;
    for (qsizetype i = 0; i + 1 < chars.size();) {
        qsizetype matched = 0;
        if (wordStarts().contains(chars[i])) {
            for (qsizetype len = qMin(maxWordLength(), chars.size() - i); len >= 2; --len) {
                const auto word = words().constFind(QString::fromUcs4(
                    reinterpret_cast<const char32_t*>(chars.constData() + i), len));
                if (word == words().constEnd())
                    continue;
                for (qsizetype j = 0; j < len; ++j)
                    inWord.insert(i + j, word->at(j));
                matched = len;
                break;
            }
        }
        i += matched > 0 ? matched : 1;
    }
    for (qsizetype pos = 0; pos < chars.size(); ++pos) {
        const char32_t c = chars[pos];
        if (c < 0x80) {
            const char ch = char(c);
            if ((ch >= 'a' && ch <= 'z') || (ch >= '0' && ch <= '9') || (ch >= 'A' && ch <= 'Z')) {
                const QString kept(QChar(ch).toLower());
                extend(full, {kept});
                extend(initials, {kept});
            }
            continue;
        }
        QStringList r;
        const auto word = inWord.constFind(pos);
        for (const QString& reading :
             word != inWord.constEnd() ? QStringList{*word} : readingsWithV(c)) {
            for (const QString& spelt : spellings(reading))
                if (!r.contains(spelt))
                    r << spelt;
        }
        if (r.isEmpty())
            continue;
        anyHan = true;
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
