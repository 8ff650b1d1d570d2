// Renders the order dialog and the customer dialog to PNG files for looking
// at: each as first shown (focus in its first field), filled with sample
// texts, and with the focus moved on. Usage: dialogs_shots OUTPUT_DIR
#include "app/CustomerDialog.h"
#include "app/OrderDialog.h"
#include "controls/TypedEdit.h"

#include <QApplication>
#include <QDir>
#include <QTest>

namespace {

void showActive(QWidget* window)
{
    window->show();
    // The offscreen platform does not hand the activation back to a window
    // shown again after hiding; do it here as a window manager would.
    QApplication::setActiveWindow(window);
    if (!QTest::qWaitForWindowActive(window))
        qWarning("%s did not become active", qPrintable(window->objectName()));
    QApplication::processEvents();
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QFont::insertSubstitutions("宋体", {"AR PL UMing CN", "Noto Serif CJK SC"});
    QFont::insertSubstitutions("SimSun", {"AR PL UMing CN", "Noto Serif CJK SC"});
    QFont::insertSubstitutions("Tahoma", {"DejaVu Sans"});
    const QString out = argc > 1 ? argv[1] : QStringLiteral("shots");
    QDir().mkpath(out);

    OrderDialog order;
    showActive(&order);
    order.grab().save(out + "/tforder-first.png");
    order.hide();
    order.setFieldText(OrderDialogPort::Code, "1-23");
    order.setFieldText(OrderDialogPort::Title, "中国少年报（中国少年儿童新闻出版总社）");
    order.setFieldText(OrderDialogPort::AnnualPrice, "150.00");
    order.setFieldText(OrderDialogPort::StartMonth, "3");
    showActive(&order);
    QTest::keyClicks(order.field(OrderDialogPort::Copies), "25");
    QTest::keyClick(order.field(OrderDialogPort::Copies), Qt::Key_Return);
    QTest::keyClick(order.field(OrderDialogPort::StartMonth), Qt::Key_Return);
    order.grab().save(out + "/tforder-endmonth-focused.png");
    order.hide();

    CustomerDialog kh;
    showActive(&kh);
    kh.grab().save(out + "/tfkh-first.png");
    kh.hide();
    kh.setCustomer({"某单位图书馆", "北京市海淀区中关村大街 1 号", "010-12345678"});
    showActive(&kh);
    QTest::keyClick(kh.findChild<TypedEdit*>("EditN1"), Qt::Key_Return);
    kh.grab().save(out + "/tfkh-filled-address-focused.png");
    return 0;
}
