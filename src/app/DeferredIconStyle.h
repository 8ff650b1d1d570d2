#pragma once

#include <QProxyStyle>

// The application's style with one change: the menu bar's overflow button
// gets its icon as an icon that reads its images when it is first drawn.
//
// The style reads those images in the QMenuBar's constructor, through
// QImageReader, which loads every image format plugin of the system first
// (gif, ico, jpeg, ...): several milliseconds before the first paint for a
// button that shows only when the window is too narrow for its menus. Every
// other call goes to the wrapped style unchanged.
class DeferredIconStyle : public QProxyStyle {
public:
    // Wraps a fresh instance of the application's current style.
    DeferredIconStyle();

    // Makes it the application's style; call before the first widget exists.
    static void install();

    QIcon standardIcon(StandardPixmap which, const QStyleOption* option = nullptr,
                       const QWidget* widget = nullptr) const override;
};
