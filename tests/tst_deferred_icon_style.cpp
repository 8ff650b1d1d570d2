/*
 * Installs DeferredIconStyle as the application's style and checks that standard icons obtained
 * through it draw the same pixels as those of a separately created plain style. The setup slot has
 * to run first, because it creates that reference and then does the installation. The tests cover
 * the two extension icons in several sizes and modes, the overflow button of a real menu bar, and
 * a few icons of other kinds.
 */
#include "app/DeferredIconStyle.h"

#include <QApplication>
#include <QMenuBar>
#include <QStyleFactory>
#include <QToolButton>
#include <QtTest>

#include <memory>

namespace {

QImage imageOf(const QIcon& icon, int size, QIcon::Mode mode = QIcon::Normal)
{
    // One common pixel format, so that two images with equal pixels do not differ merely in how
    // they are stored.
    return icon.pixmap(QSize(size, size), mode).toImage().convertToFormat(QImage::Format_ARGB32);
}

} // namespace

class DeferredIconStyleTest : public QObject {
    Q_OBJECT
    // The style the application had, for the images the icons must match.
    std::unique_ptr<QStyle> m_plain;

private Q_SLOTS:
    void initTestCase()
    {
        // The name has to be read before install() replaces the application's style. This is a
        // second instance owned by the test, so it stays usable whatever becomes of the first one.
        m_plain.reset(QStyleFactory::create(QApplication::style()->name()));
        // The factory returns null for a name it does not know. A failure in initTestCase() keeps
        // QtTest from running the test slots, which all use m_plain.
        QVERIFY(m_plain);
        DeferredIconStyle::install();
        QVERIFY(dynamic_cast<DeferredIconStyle*>(QApplication::style()));
    }

    void extensionIcon_drawn_sameImageAsThePlainStyle_data()
    {
        QTest::addColumn<int>("which");
        QTest::addColumn<int>("size");
        QTest::addColumn<int>("mode");
        for (const auto& [name, which] :
             {std::pair{"horizontal", QStyle::SP_ToolBarHorizontalExtensionButton},
              std::pair{"vertical", QStyle::SP_ToolBarVerticalExtensionButton}}) {
            for (int size : {8, 16, 32})
                for (const auto& [modeName, mode] :
                     {std::pair{"normal", QIcon::Normal}, std::pair{"disabled", QIcon::Disabled}})
                    QTest::addRow("%s %d %s", name, size, modeName)
                        << int(which) << size << int(mode);
        }
    }
    void extensionIcon_drawn_sameImageAsThePlainStyle()
    {
        QFETCH(int, which);
        QFETCH(int, size);
        QFETCH(int, mode);
        const auto sp = QStyle::StandardPixmap(which);
        const QIcon deferred = QApplication::style()->standardIcon(sp);
        QVERIFY(!deferred.isNull());
        const QImage expected = imageOf(m_plain->standardIcon(sp), size, QIcon::Mode(mode));
        // Two null images compare equal, so an empty reference would let the comparison below
        // succeed without anything drawn.
        QVERIFY(!expected.isNull());
        QCOMPARE(imageOf(deferred, size, QIcon::Mode(mode)), expected);
        QCOMPARE(deferred.actualSize(QSize(size, size)),
                 m_plain->standardIcon(sp).actualSize(QSize(size, size)));
    }

    void menuBar_overflowButton_showsThePlainStyleIcon()
    {
        QMenuBar bar;
        // The button is internal to QMenuBar and can be reached just by its object name; findChild
        // gives null if there is no such child.
        auto* button = bar.findChild<QToolButton*>(QStringLiteral("qt_menubar_ext_button"));
        QVERIFY(button);
        const QImage expected =
            imageOf(m_plain->standardIcon(QStyle::SP_ToolBarHorizontalExtensionButton), 16);
        QCOMPARE(imageOf(button->icon(), 16), expected);
        // A copy made before the first drawing draws the same.
        const QIcon copy = button->icon();
        QCOMPARE(imageOf(copy, 16), expected);
    }

    void otherIcons_passedThrough()
    {
        for (QStyle::StandardPixmap sp :
             {QStyle::SP_MessageBoxWarning, QStyle::SP_DialogOkButton, QStyle::SP_ArrowDown}) {
            QCOMPARE(imageOf(QApplication::style()->standardIcon(sp), 32),
                     imageOf(m_plain->standardIcon(sp), 32));
        }
    }
};

QTEST_MAIN(DeferredIconStyleTest)
#include "tst_deferred_icon_style.moc"
