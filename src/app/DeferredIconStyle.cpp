#include "app/DeferredIconStyle.h"

#include <QApplication>
#include <QIconEngine>
#include <QPainter>
#include <QPointer>
#include <QStyleFactory>

#include <functional>

namespace {

// An icon made the first time it is drawn or measured.
class DeferredIconEngine : public QIconEngine {
public:
    using Make = std::function<QIcon()>;

    explicit DeferredIconEngine(Make make) : m_make(std::move(make)) {}

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override
    {
        icon().paint(painter, rect, Qt::AlignCenter, mode, state);
    }
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        return icon().pixmap(size, mode, state);
    }
    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state,
                         qreal scale) override
    {
        return icon().pixmap(size, scale, mode, state);
    }
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        return icon().actualSize(size, mode, state);
    }
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override
    {
        return icon().availableSizes(mode, state);
    }
    // Asked while buttons are laid out; answered without reading: the style's
    // own icons are never empty.
    bool isNull() override { return false; }
    QString key() const override { return QStringLiteral("DeferredIconEngine"); }
    QIconEngine* clone() const override { return new DeferredIconEngine(*this); }

private:
    DeferredIconEngine(const DeferredIconEngine&) = default;

    const QIcon& icon()
    {
        if (m_make) {
            m_icon = m_make();
            m_make = nullptr;
        }
        return m_icon;
    }

    Make m_make;
    QIcon m_icon;
};

} // namespace

DeferredIconStyle::DeferredIconStyle()
    : QProxyStyle(QStyleFactory::create(QApplication::style()->name()))
{
}

// QApplication takes ownership of the style.
// NOLINTBEGIN(clang-analyzer-cplusplus.NewDeleteLeaks)
void DeferredIconStyle::install()
{
    QApplication::setStyle(new DeferredIconStyle);
}
// NOLINTEND(clang-analyzer-cplusplus.NewDeleteLeaks)

QIcon DeferredIconStyle::standardIcon(StandardPixmap which, const QStyleOption* option,
                                      const QWidget* widget) const
{
    if (which != SP_ToolBarHorizontalExtensionButton && which != SP_ToolBarVerticalExtensionButton)
        return QProxyStyle::standardIcon(which, option, widget);
    // The widget may be gone when the icon is first drawn, and the option is
    // the caller's: the real icon is asked for with neither. The base style
    // is a child of this style and lives as long as any of its icons can be drawn.
    QPointer<QStyle> base = baseStyle();
    return QIcon(new DeferredIconEngine(
        [base, which] { return base ? base->standardIcon(which) : QIcon(); }));
}
