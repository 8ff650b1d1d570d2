#include "catalogue/CatalogueBuilder.h"
#include "catalogue/CatalogueSearch.h"
#include "catalogue/PinyinKeys.h"
#include "store/Database.h"
#include "store/Statement.h"
#include "store/TableReader.h"
#include "support/TestDatabase.h"

#include <QtTest>

namespace {

// One CSV line for the POST table in which just the code and the title vary. Both are put in by a
// single arg() call, so a percent sign in a title isn't taken for a place marker. Nothing is
// quoted: a comma in a title would shift the columns after it. The place is 北京 in each row, which
// the test on the place field relies on.
QString row(const QString& code, const QString& title)
{
    return QStringLiteral("%1,%2,北京,综合,每日,1,30,360,,日刊,报纸,CN").arg(code, title);
}

// The expected lists below depend on these titles and their order. Several hold characters with
// two readings, 1-8 holds the characters %, _ and ' that SQL could treat specially, and 1-10 has
// full-width brackets between two words. A new title containing 日报 would change the results of
// several tests.
const QStringList titles = {
    row(QStringLiteral("1-1"), QStringLiteral("人民日报")),
    row(QStringLiteral("1-2"), QStringLiteral("中国青年报")),
    row(QStringLiteral("1-3"), QStringLiteral("银行家")),
    row(QStringLiteral("1-4"), QStringLiteral("重庆日报")),
    row(QStringLiteral("1-5"), QStringLiteral("长江日报")),
    row(QStringLiteral("1-6"), QStringLiteral("旅行家")),
    row(QStringLiteral("1-7"), QStringLiteral("音乐周报")),
    row(QStringLiteral("1-8"), QStringLiteral("100%_好'报")),
    row(QStringLiteral("1-9"), QStringLiteral("IT经理世界")),
    row(QStringLiteral("1-10"), QStringLiteral("厦门日报（海外版）")),
};

// The codes of the rows a search finds, in table order.
QStringList codes(DataSet& ds)
{
    // Rows keep the order the data set gives them, so 1-10 comes after 1-9 and not after 1-1 as it
    // would in a sort by text.
    QStringList found;
    for (int r = 0; r < ds.recordCount(); ++r)
        found << ds.value(r, QStringLiteral("报刊代号")).toString();
    return found;
}

} // namespace

// Members are destroyed in reverse order, so db goes before t, whose directory holds the opened
// file.
class TestPinyin : public QObject {
    Q_OBJECT

    TestDatabase t;
    // Shared by the search tests. Each run replaces what postCatalogue shows, so a test must run
    // its own search before it looks at the rows.
    Database db;

private Q_SLOTS:
    // Qt Test calls this once, before the first test. The file has to be built before it can be
    // opened.
    void initTestCase()
    {
        t.build(titles);
        db.open(t.dir.path(), TestDatabase::password());
    }

    // Also feeds the reader test below, so a case added here is checked for both ways of
    // searching. With contains false the keyword must equal the whole title.
    void search_titleByKeyword_rows_data()
    {
        QTest::addColumn<QString>("keyword");
        QTest::addColumn<bool>("contains");
        QTest::addColumn<QStringList>("rows");
        const QStringList none;
        QTest::newRow("initials") << "rmrb" << true << QStringList{"1-1"};
        QTest::newRow("initials, longer title") << "zgqnb" << true << QStringList{"1-2"};
        // 银行家 has the initials yhj if 行 is read hang, and yxj if it is read xing. The next case
        // needs the other reading of the same character: 旅行家 is lxj.
        QTest::newRow("polyphone 行 as hang") << "yhj" << true << QStringList{"1-3"};
        QTest::newRow("polyphone 行 as xing") << "lxj" << true << QStringList{"1-6"};
        QTest::newRow("polyphone 重 as chong") << "cqrb" << true << QStringList{"1-4"};
        QTest::newRow("polyphone 长 as chang") << "cjrb" << true << QStringList{"1-5"};
        QTest::newRow("polyphone 乐 as yue") << "yinyue" << true << QStringList{"1-7"};
        QTest::newRow("polyphone 厦 as xia") << "xiamen" << true << QStringList{"1-10"};
        QTest::newRow("whole syllables") << "renminribao" << true << QStringList{"1-1"};
        QTest::newRow("syllables with a space") << "renmin ribao" << true << QStringList{"1-1"};
        // The keyword is put into lower case before it meets the keys. Four titles hold 日报, so
        // four keys hold ribao.
        QTest::newRow("upper case") << "RIBAO" << true << QStringList{"1-1", "1-4", "1-5", "1-10"};
        // Brackets leave no trace in a key, so the syllables before and after them touch:
        // xiamenribaohaiwaiban contains ribaohaiwai.
        QTest::newRow("across brackets") << "ribaohaiwai" << true << QStringList{"1-10"};
        // Latin letters of a title stay whole in the initials too: IT经理世界 gives itjlsj, which
        // contains itjl.
        QTest::newRow("Latin in the title") << "itjl" << true << QStringList{"1-9"};
        // This keyword fits both the title's text and its key, and the row must still come just
        // once.
        QTest::newRow("Latin matches as text") << "IT" << true << QStringList{"1-9"};
        // Keys hold each reading whether or not it is right for the word, so the wrong zhangjiang
        // finds 长江日报 as well as cjrb does.
        QTest::newRow("other reading also matches")
            << "zhangjiang" << true << QStringList{"1-5"}; // 长 read both ways
        QTest::newRow("no such pinyin") << "xyzq" << true << none;
        QTest::newRow("not across variants") << "rmrbrenmin" << true << none;
        // The same keyword finds 1-1 in the first case; as an exact search it is compared with
        // titles alone, and no title reads rmrb.
        QTest::newRow("exact is not pinyin") << "rmrb" << false << none;
        QTest::newRow("Chinese matches as text")
            << "日报" << true << QStringList{"1-1", "1-4", "1-5", "1-10"};
        QTest::newRow("Chinese exact matches as text") << "银行家" << false << QStringList{"1-3"};
        // One Chinese character among the letters is enough to rule out the keys, so this looks
        // for the literal text, which no title has.
        QTest::newRow("mixed is plain text") << "人民rb" << true << none;
        // As an SQL LIKE wildcard, % would match all ten titles and _ any title with at least one
        // character. Only 1-8 may come back, since it alone holds them as text.
        QTest::newRow("percent literal") << "%" << true << QStringList{"1-8"};
        QTest::newRow("underscore literal") << "_" << true << QStringList{"1-8"};
        QTest::newRow("apostrophe literal") << "'" << true << QStringList{"1-8"};
        // If the percent sign worked as a wildcard, r%b would match the initials rmrb.
        QTest::newRow("wildcard with letters") << "r%b" << true << none;
    }
    void search_titleByKeyword_rows()
    {
        QFETCH(QString, keyword);
        QFETCH(bool, contains);
        QFETCH(QStringList, rows);
        // Field 1 is the title. The run leaves its result in db.postCatalogue, which codes() then
        // reads.
        CatalogueSearch::run(db.postCatalogue,
                             CatalogueSearch::makeRequest(0, 1, keyword, contains));
        QCOMPARE(codes(db.postCatalogue), rows);
    }

    // The command line reads through its own reader; it must find what the
    // window finds, row for row.
    void search_readerLikeDataSet_sameRows_data() { search_titleByKeyword_rows_data(); }
    void search_readerLikeDataSet_sameRows()
    {
        QFETCH(QString, keyword);
        QFETCH(bool, contains);
        QFETCH(QStringList, rows);
        const std::unique_ptr<TableReader> reader =
            CatalogueSearch::openReader(db, CatalogueSearch::makeRequest(0, 1, keyword, contains));
        const int code = int(reader->fieldNames().indexOf(QStringLiteral("报刊代号")));
        // indexOf gives -1 for an unknown name. Without this check the read below would quietly
        // take column 0 and compare the wrong values.
        QVERIFY(code >= 0);
        QStringList found;
        // The statement has one column ahead of those that fieldNames() lists, hence 1 + code. The
        // count of -1 sets no limit: atEnd() confirms that one call went through all the rows.
        reader->read(-1, [&](const Statement& r) { found << r.value(1 + code).toString(); });
        QVERIFY(reader->atEnd());
        QCOMPARE(found, rows);
    }

    // Looks at the condition itself and not at rows, because a needless second term could go
    // unnoticed in a result. The number of terms tells the cases apart: 0 for no condition, 1 for
    // the text alone, 2 for the text or the keys.
    void condition_request_keysTermOnlyForLatinContainsOnKeyedField_data()
    {
        QTest::addColumn<int>("field");
        QTest::addColumn<QString>("keyword");
        QTest::addColumn<bool>("contains");
        QTest::addColumn<bool>("withKeys"); // the file holds search keys
        QTest::addColumn<int>("terms");
        QTest::newRow("empty keyword: every row") << 1 << "" << true << true << 0;
        QTest::newRow("Latin contains on the title") << 1 << "rmrb" << true << true << 2;
        QTest::newRow("Latin exact on the title") << 1 << "rmrb" << false << true << 1;
        QTest::newRow("Chinese contains on the title") << 1 << "日报" << true << true << 1;
        // The place could be typed as pinyin too, but has no keys, so bj is looked for as text
        // only.
        QTest::newRow("Latin contains on a field without keys") << 2 << "bj" << true << true << 1;
        QTest::newRow("file without keys") << 1 << "rmrb" << true << false << 1;
    }
    void condition_request_keysTermOnlyForLatinContainsOnKeyedField()
    {
        QFETCH(int, field);
        QFETCH(QString, keyword);
        QFETCH(bool, contains);
        QFETCH(bool, withKeys);
        QFETCH(int, terms);
        // Filled only for the case without keys; the other cases use the shared db. plain is
        // declared second so that it is destroyed before the directory its file lies in.
        TestDatabase old;
        Database plain;
        if (!withKeys) {
            old.writeCsv(QStringLiteral("POST"), TestDatabase::header(0) + QLatin1Char('\n') +
                                                     titles.join(QLatin1Char('\n')));
            // The builder is given all three tables; the two that don't matter here have just
            // their header line.
            old.writeCsv(QStringLiteral("NOPOST"), TestDatabase::header(1) + QLatin1Char('\n'));
            old.writeCsv(QStringLiteral("POSTFOREIGN"),
                         TestDatabase::header(2) + QLatin1Char('\n'));
            CatalogueBuilder::build(old.csvDir(), old.dbPath(), TestDatabase::password(), false);
            plain.open(old.dir.path(), TestDatabase::password());
        }
        const CatalogueSearch::Request request =
            CatalogueSearch::makeRequest(0, field, keyword, contains);
        // The connection is passed along with the request because the answer depends on the file:
        // the same request for rmrb gives two terms with keys and one without.
        const RowCondition c =
            CatalogueSearch::condition(withKeys ? db.connection : plain.connection, request);
        QCOMPARE(c.anyOf.size(), terms);
        // An empty list has no first element, so the checks below must not be reached.
        if (terms == 0)
            return;
        // The term on the field's own text comes first whether or not a keys term follows.
        const RowCondition::Term& own = c.anyOf.first();
        QCOMPARE(own.field, request.field);
        QCOMPARE(own.text, request.keyword);
        QCOMPARE(own.match, contains ? TextMatch::Contains : TextMatch::Equals);
        QVERIFY(!own.inSearchKeys);
        if (terms == 2) {
            // The keys term looks for the normalised pinyinKey, not for the keyword as typed, and
            // always by Contains, since one key string holds several variants.
            const RowCondition::Term& keys = c.anyOf.at(1);
            QCOMPARE(keys.field, request.field);
            QCOMPARE(keys.text, request.pinyinKey);
            QCOMPARE(keys.match, TextMatch::Contains);
            QVERIFY(keys.inSearchKeys);
        }
    }

    void search_fieldWithoutKeys_plainOnly()
    {
        // Only titles carry pinyin keys; the place 北京 is matched as text.
        CatalogueSearch::run(db.postCatalogue,
                             CatalogueSearch::makeRequest(0, 2, QStringLiteral("beijing"), true));
        QCOMPARE(db.postCatalogue.recordCount(), 0);
        CatalogueSearch::run(db.postCatalogue,
                             CatalogueSearch::makeRequest(0, 2, QStringLiteral("北京"), true));
        // Each row has the same place, so all ten are found.
        QCOMPARE(db.postCatalogue.recordCount(), titles.size());
    }

    // A missing key table must cost nothing but the pinyin matches: a search by letters finds no
    // title by its sound and raises no error, while Chinese and Latin text are found as before.
    void search_databaseWithoutKeys_plainAsBefore()
    {
        TestDatabase old;
        old.writeCsv(QStringLiteral("POST"),
                     TestDatabase::header(0) + QLatin1Char('\n') + titles.join(QLatin1Char('\n')));
        old.writeCsv(QStringLiteral("NOPOST"), TestDatabase::header(1) + QLatin1Char('\n'));
        old.writeCsv(QStringLiteral("POSTFOREIGN"), TestDatabase::header(2) + QLatin1Char('\n'));
        // Built without the pinyin keys' side tables, as files made before them are.
        CatalogueBuilder::build(old.csvDir(), old.dbPath(), TestDatabase::password(), false);
        Database plain;
        plain.open(old.dir.path(), TestDatabase::password());
        CatalogueSearch::run(plain.postCatalogue,
                             CatalogueSearch::makeRequest(0, 1, QStringLiteral("rmrb"), true));
        QCOMPARE(plain.postCatalogue.recordCount(), 0);
        CatalogueSearch::run(plain.postCatalogue,
                             CatalogueSearch::makeRequest(0, 1, QStringLiteral("日报"), true));
        QCOMPARE(codes(plain.postCatalogue), (QStringList{"1-1", "1-4", "1-5", "1-10"}));
        CatalogueSearch::run(plain.postCatalogue,
                             CatalogueSearch::makeRequest(0, 1, QStringLiteral("IT"), true));
        // IT is letters only and so yields a pinyin key, but here the title's text alone has to
        // bring the match.
        QCOMPARE(codes(plain.postCatalogue), QStringList{"1-9"});
    }

    // An empty key means that the keyword can't be pinyin and is searched as text only.
    void searchKey_keyword_normalised_data()
    {
        QTest::addColumn<QString>("keyword");
        QTest::addColumn<QString>("key");
        QTest::newRow("letters") << "RenMin"
                                 << "renmin";
        QTest::newRow("blanks dropped") << " ren  min\tribao "
                                        << "renminribao";
        // Full-width letters, as typed with a Chinese input method, are folded to plain ones.
        QTest::newRow("full-width letters") << "ｒｍｒｂ"
                                            << "rmrb";
        QTest::newRow("digits with letters") << "21sj"
                                             << "21sj";
        // Digits count only along with a letter: 21sj gives a key, 2011 doesn't.
        QTest::newRow("digits only") << "2011"
                                     << "";
        QTest::newRow("Chinese") << "日报"
                                 << "";
        QTest::newRow("mixed") << "rm日报"
                               << "";
        QTest::newRow("wildcard") << "r%"
                                  << "";
        // The bar joins the variants in a stored key, so a keyword holding one is refused;
        // otherwise it could match across two variants.
        QTest::newRow("separator") << "a|b"
                                   << "";
        QTest::newRow("empty") << ""
                               << "";
    }
    void searchKey_keyword_normalised()
    {
        QFETCH(QString, keyword);
        QFETCH(QString, key);
        QCOMPARE(PinyinKeys::searchKey(keyword), key);
    }

    // Full spellings come first, then the initials, joined by bars. A character with two readings
    // doubles both groups, and a title without Chinese characters gets no keys, since its text can
    // be matched directly.
    void keysOf_title_fullAndInitialVariants_data()
    {
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("keys");
        QTest::newRow("one reading") << "人民日报"
                                     << "renminribao|rmrb";
        // 银 has one reading and 行 two, so there are two full spellings and two sets of initials.
        // They follow the order of readings(), hang before xing.
        QTest::newRow("polyphone") << "银行"
                                   << "yinhang|yinxing|yh|yx";
        QTest::newRow("same initial") << "音乐"
                                      << "yinle|yinyue|yl|yy";
        // Only Chinese characters are shortened to an initial: IT and 2000 appear in full in both
        // variants.
        QTest::newRow("Latin and digits kept") << "IT经理2000"
                                               << "itjingli2000|itjl2000";
        QTest::newRow("punctuation dropped") << "读者·文摘（上）"
                                             << "duzhewenzhaishang|dzwzs";
        QTest::newRow("no Han") << "Time"
                                << "";
    }
    void keysOf_title_fullAndInitialVariants()
    {
        QFETCH(QString, title);
        QFETCH(QString, keys);
        QCOMPARE(PinyinKeys::keysOf(title), keys);
    }

    // Sixteen characters with two readings each, repeated four times, make 64 of them and 2 to the
    // power of 64 combinations. Without a cap, making the keys would never end.
    void keysOf_manyPolyphones_capped()
    {
        const QString title = QStringLiteral("行长重乐都会朝藏传还校曾解省调单").repeated(4);
        const QStringList variants = PinyinKeys::keysOf(title).split(QChar(PinyinKeys::Separator));
        // The cap holds for full spellings and for initials separately, so both groups together
        // may reach twice MaxVariants.
        QVERIFY(variants.size() <= qsizetype(2) * PinyinKeys::MaxVariants);
        QVERIFY(variants.size() >=
                PinyinKeys::MaxVariants); // the first characters are still combined
        // The first variant takes the first reading of each character: hang for 行, then chang for
        // 长.
        QVERIFY(variants.first().startsWith(QLatin1String("hangchang")));
    }

    // The order of the readings matters, as it sets the order of the variants in a key. 女 is spelt
    // nu, with a plain u, and anything but a Chinese character has no reading.
    void readings_polyphoneTable_bothReadings_data()
    {
        QTest::addColumn<QString>("character");
        QTest::addColumn<QStringList>("expected");
        const QList<QPair<QString, QStringList>> table = {
            {"行", {"hang", "xing"}},
            {"长", {"chang", "zhang"}},
            {"重", {"zhong", "chong"}},
            {"乐", {"le", "yue"}},
            {"都", {"du", "dou"}},
            {"会", {"hui", "kuai"}},
            {"朝", {"chao", "zhao"}},
            {"藏", {"zang", "cang"}},
            {"传", {"chuan", "zhuan"}},
            {"还", {"hai", "huan"}},
            {"校", {"xiao", "jiao"}},
            {"曾", {"zeng", "ceng"}},
            {"解", {"jie", "xie"}},
            {"省", {"sheng", "xing"}},
            {"调", {"diao", "tiao"}},
            {"单", {"dan", "shan"}},
            {"人", {"ren"}},
            {"女", {"nu"}},
            {"，", {}},
            {"A", {}},
        };
        for (const auto& [c, r] : table)
            QTest::newRow(qPrintable(c)) << c << r;
    }
    void readings_polyphoneTable_bothReadings()
    {
        QFETCH(QString, character);
        QFETCH(QStringList, expected);
        // readings() takes a code point, not a QChar, so the string is converted first; it must
        // not be empty.
        QCOMPARE(PinyinKeys::readings(character.toUcs4().first()), expected);
    }
};

// These tests use no windows, so a core application is enough and no display is needed. The moc
// file must be included because the Q_OBJECT class is defined in a source file.
QTEST_GUILESS_MAIN(TestPinyin)
#include "tst_pinyin.moc"
