#include "output/FooterSum.h"

#include <QtTest>

#include <limits>

class TestFooterSum : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void add_values_sumOfTheCountableOnes_data()
    {
        QTest::addColumn<QList<double>>("values");
        QTest::addColumn<double>("sum");
        const double inf = std::numeric_limits<double>::infinity();
        const double nan = std::numeric_limits<double>::quiet_NaN();
        QTest::newRow("tenths exact") << QList<double>{0.1, 0.2} << 0.3;
        QTest::newRow("NaN left out") << QList<double>{12.5, nan, 1} << 13.5;
        QTest::newRow("infinity left out") << QList<double>{360, inf} << 360.0;
        QTest::newRow("minus infinity left out") << QList<double>{-inf, 2.25} << 2.25;
        QTest::newRow("beyond the range left out") << QList<double>{1e300, 7} << 7.0;
        QTest::newRow("sum would leave the range") << QList<double>{9e14, 9e14, 1} << 9e14 + 1;
    }
    void add_values_sumOfTheCountableOnes()
    {
        QFETCH(QList<double>, values);
        QFETCH(double, sum);
        std::int64_t acc = 0;
        for (const double v : values)
            acc = FooterSum::add(acc, v);
        QCOMPARE(FooterSum::value(acc), sum);
    }
};

QTEST_GUILESS_MAIN(TestFooterSum)
#include "tst_footer_sum.moc"
