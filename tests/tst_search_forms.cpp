// What a reader types and what a catalogue stores differ in more ways than
// case: polyphones read by the word they are in (畜牧 xùmù), ü typed as v,
// codes with full-width dashes, CN numbers with or without "CN". Each table
// row searches a catalogue made by the test, as the window and the command
// line do.
#include "catalogue/CatalogueCode.h"
#include "catalogue/CatalogueSearch.h"
#include "catalogue/PinyinKeys.h"
#include "store/Database.h"
#include "store/SearchCondition.h"
#include "store/Statement.h"
#include "store/TableReader.h"
#include "support/TestDatabase.h"

#include <QtTest>

namespace {

QString row(const QString& code, const QString& title, const QString& cn = QString())
{
    return QStringLiteral("%1,%2,北京,综合,每月1日,1,30,360,,月刊,期刊,%3").arg(code, title, cn);
}

const QStringList rows = {
    row(QStringLiteral("1-1"), QStringLiteral("中国畜牧杂志")),
    row(QStringLiteral("1-2"), QStringLiteral("畜牧与兽医")),
    row(QStringLiteral("1-3"), QStringLiteral("弹性力学")),
    row(QStringLiteral("1-4"), QStringLiteral("轧钢")),
    row(QStringLiteral("1-5"), QStringLiteral("地壳构造与地壳应力")),
    row(QStringLiteral("1-6"), QStringLiteral("中国脊柱脊髓与脊椎病")),
    row(QStringLiteral("1-7"), QStringLiteral("黄埔")),
    row(QStringLiteral("1-8"), QStringLiteral("法律科学")),
    row(QStringLiteral("1-9"), QStringLiteral("旅游学刊")),
    row(QStringLiteral("1-10"), QStringLiteral("中华女性")),
    row(QStringLiteral("1-11"), QStringLiteral("家畜生态")),
    row(QStringLiteral("1-12"), QStringLiteral("电力系统效率")),
    row(QStringLiteral("80－446"), QStringLiteral("全角横线"), QStringLiteral("11-1211/C")),
    row(QStringLiteral("８１－１"), QStringLiteral("全角代号"), QStringLiteral("CN12-0001")),
    row(QStringLiteral("82-7"), QStringLiteral("半角代号"), QStringLiteral("CN 13-0002/D")),
    row(QStringLiteral("83—9"), QStringLiteral("长横线"), QStringLiteral("ＣＮ１４－０００３")),
};

QStringList found(Database& db, int field, const QString& keyword, bool contains)
{
    const CatalogueSearch::Request request =
        CatalogueSearch::makeRequest(0, field, keyword, contains);
    CatalogueSearch::run(db.postCatalogue, request);
    QStringList titles;
    for (int r = 0; r < db.postCatalogue.recordCount(); ++r)
        titles << db.postCatalogue.value(r, QStringLiteral("报刊名称")).toString();
    // The command line's reader finds the same rows.
    const std::unique_ptr<TableReader> reader = CatalogueSearch::openReader(db, request);
    const int title = int(reader->fieldNames().indexOf(QStringLiteral("报刊名称")));
    QStringList read;
    reader->read(-1, [&](const Statement& s) { read << s.value(1 + title).toString(); });
    if (read != titles)
        qWarning() << "reader" << read << "data set" << titles;
    return read == titles ? titles : QStringList{QStringLiteral("reader and data set differ")};
}

} // namespace

class TestSearchForms : public QObject {
    Q_OBJECT

    TestDatabase t;
    Database db;

private Q_SLOTS:
    void initTestCase()
    {
        t.build(rows);
        db.open(t.dir.path(), TestDatabase::password());
    }

    void search_pinyinOfWordsAndV_titles_data()
    {
        QTest::addColumn<QString>("keyword");
        QTest::addColumn<QStringList>("titles");
        QTest::newRow("畜牧 initials") << "xm" << QStringList{"中国畜牧杂志", "畜牧与兽医"};
        QTest::newRow("畜牧 syllables") << "xumu" << QStringList{"中国畜牧杂志", "畜牧与兽医"};
        QTest::newRow("畜牧 title initials") << "zgxmzz" << QStringList{"中国畜牧杂志"};
        QTest::newRow("畜 alone is chu") << "jiachu" << QStringList{"家畜生态"};
        QTest::newRow("弹性") << "tanxing" << QStringList{"弹性力学"};
        QTest::newRow("弹性 initials") << "txlx" << QStringList{"弹性力学"};
        QTest::newRow("轧钢") << "zhagang" << QStringList{"轧钢"};
        QTest::newRow("地壳, twice in the title")
            << "diqiaogouzao" << QStringList{"地壳构造与地壳应力"};
        QTest::newRow("地壳 initials") << "dqgzydqyl" << QStringList{"地壳构造与地壳应力"};
        QTest::newRow("脊椎 beside 脊柱") << "jizhuibing" << QStringList{"中国脊柱脊髓与脊椎病"};
        QTest::newRow("黄埔") << "huangpu" << QStringList{"黄埔"};
        QTest::newRow("v for ü: falv") << "falv" << QStringList{"法律科学"};
        QTest::newRow("u for ü still: falu") << "falu" << QStringList{"法律科学"};
        QTest::newRow("v for ü: lvyou") << "lvyou" << QStringList{"旅游学刊"};
        QTest::newRow("v for ü: nvxing") << "nvxing" << QStringList{"中华女性"};
        QTest::newRow("v for ü in a word: xiaolv") << "xiaolv" << QStringList{"电力系统效率"};
        QTest::newRow("v not across syllables") << "fav" << QStringList{};
    }
    void search_pinyinOfWordsAndV_titles()
    {
        QFETCH(QString, keyword);
        QFETCH(QStringList, titles);
        QCOMPARE(found(db, 1, keyword, true), titles);
    }

    void keysOf_words_readOfTheWord_data()
    {
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("keys");
        QTest::newRow("word reading only") << "畜牧"
                                           << "xumu|xm";
        QTest::newRow("character alone keeps its reading") << "家畜"
                                                           << "jiachu|jc";
        QTest::newRow("ü written both ways") << "法律"
                                             << "falu|falv|fl";
        QTest::newRow("word with ü") << "效率"
                                     << "xiaolu|xiaolv|xl";
    }
    void keysOf_words_readOfTheWord()
    {
        QFETCH(QString, title);
        QFETCH(QString, keys);
        QCOMPARE(PinyinKeys::keysOf(title), keys);
    }

    void search_codeAndCnNumber_rows_data()
    {
        QTest::addColumn<int>("field"); // 0 报刊代号, 6 国内统一刊号
        QTest::addColumn<QString>("keyword");
        QTest::addColumn<bool>("contains");
        QTest::addColumn<QStringList>("titles");
        QTest::newRow("plain dash finds full-width dash")
            << 0 << "80-446" << false << QStringList{"全角横线"};
        QTest::newRow("full-width dash finds itself")
            << 0 << "80－446" << false << QStringList{"全角横线"};
        QTest::newRow("plain code finds full-width code")
            << 0 << "81-1" << false << QStringList{"全角代号"};
        QTest::newRow("full-width code finds plain code")
            << 0 << "８２－７" << false << QStringList{"半角代号"};
        QTest::newRow("plain dash finds em dash") << 0 << "83-9" << false << QStringList{"长横线"};
        QTest::newRow("no such code") << 0 << "80-44" << false << QStringList{};
        QTest::newRow("contains, plain dash finds full-width dash")
            << 0 << "0-44" << true << QStringList{"全角横线"};
        QTest::newRow("CN with blank finds the number without CN")
            << 6 << "CN 11-1211/C" << false << QStringList{"全角横线"};
        QTest::newRow("CN finds the number without CN")
            << 6 << "CN11-1211/C" << false << QStringList{"全角横线"};
        QTest::newRow("lower-case cn") << 6 << "cn 11-1211/c" << false << QStringList{"全角横线"};
        QTest::newRow("without CN finds CN") << 6 << "12-0001" << false << QStringList{"全角代号"};
        QTest::newRow("without CN finds CN and a blank")
            << 6 << "13-0002/D" << false << QStringList{"半角代号"};
        QTest::newRow("without CN finds full-width CN")
            << 6 << "14-0003" << false << QStringList{"长横线"};
        QTest::newRow("contains with CN finds the number without CN")
            << 6 << "CN 11-1211" << true << QStringList{"全角横线"};
        QTest::newRow("not a prefix of another number")
            << 6 << "CN 11-121" << false << QStringList{};
    }
    void search_codeAndCnNumber_rows()
    {
        QFETCH(int, field);
        QFETCH(QString, keyword);
        QFETCH(bool, contains);
        QFETCH(QStringList, titles);
        QCOMPARE(found(db, field, keyword, contains), titles);
    }

    // An exact search stays equalities on the field (so its index serves it),
    // whatever forms it asks for.
    void condition_exactCode_equalitiesOnTheField()
    {
        const RowCondition c = CatalogueSearch::condition(
            db.connection, CatalogueSearch::makeRequest(0, 0, QStringLiteral("80-446"), false));
        QVERIFY(c.anyOf.size() > 2);
        for (const RowCondition::Term& term : c.anyOf) {
            QCOMPARE(term.field, QStringLiteral("报刊代号"));
            QCOMPARE(term.match, TextMatch::Equals);
            QVERIFY(!term.inSearchKeys);
        }
        QCOMPARE(c.anyOf.first().text, QStringLiteral("80-446"));
        // Written as one IN, which the engine looks up in the field's index
        // (an OR of equalities would scan the table).
        const SearchCondition::Sql sql =
            SearchCondition::build(&db.connection, QStringLiteral("POST"), c);
        QCOMPARE(sql.where.count(QStringLiteral(" IN (")), 1);
        QVERIFY2(!sql.where.contains(QStringLiteral(" OR ")), qPrintable(sql.where));
        QCOMPARE(sql.params.size(), c.anyOf.size());
        QVERIFY(CatalogueCode::storedForms(QStringLiteral("80-446"))
                    .contains(QStringLiteral("80－446")));
        QVERIFY(CatalogueCode::storedForms(QStringLiteral("80-446"))
                    .contains(QStringLiteral("８０－４４６")));
    }
};

QTEST_GUILESS_MAIN(TestSearchForms)
#include "tst_search_forms.moc"
