// The window on a Wayland session without XWayland: a headless weston is
// started, vedosys runs on Qt's wayland platform with a database, must show a
// top-level window and commit drawn buffers to it (seen in the client's
// protocol log), and keep running. Skipped where weston or Qt's Wayland
// plugin is missing.
#include "support/CliSite.h"

#include <QLibraryInfo>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QtTest>

namespace {

bool hasQtWaylandPlugin()
{
    const QDir platforms(QLibraryInfo::path(QLibraryInfo::PluginsPath) +
                         QStringLiteral("/platforms"));
    return !platforms.entryList({QStringLiteral("libqwayland*.so")}, QDir::Files).isEmpty();
}

} // namespace

class TestWaylandWindow : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void window_underHeadlessWeston_drawsAndKeepsRunning()
    {
        const QString weston = QStandardPaths::findExecutable(QStringLiteral("weston"));
        if (weston.isEmpty())
            QSKIP("weston is not installed");
        if (!hasQtWaylandPlugin())
            QSKIP("Qt's Wayland platform plugin (qt6-wayland) is not installed");

        QTemporaryDir runtime; // the session's runtime folder, 0700 as Wayland wants it
        QVERIFY(QFile::setPermissions(runtime.path(),
                                      QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        const QString socket = QStringLiteral("wayland-vedosys");
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
            env.remove(QString::fromLatin1(name));
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());

        QProcess compositor;
        compositor.setProcessEnvironment(env);
        compositor.setProcessChannelMode(QProcess::MergedChannels);
        compositor.start(weston,
                         {QStringLiteral("--backend=headless-backend.so"),
                          QStringLiteral("--socket=") + socket, QStringLiteral("--idle-time=0")});
        QVERIFY2(compositor.waitForStarted(), qPrintable(compositor.errorString()));
        const auto stopCompositor = qScopeGuard([&] {
            compositor.terminate();
            if (!compositor.waitForFinished(10000))
                compositor.kill();
            compositor.waitForFinished();
        });
        QTRY_VERIFY2_WITH_TIMEOUT(QFileInfo::exists(runtime.filePath(socket)),
                                  compositor.readAll().constData(), 20000);

        CliSite site; // a database and its settings
        env.insert(QStringLiteral("VEDOSYS_CONFIG"), site.iniPath());
        env.insert(QStringLiteral("WAYLAND_DISPLAY"), socket);
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("wayland"));
        // The client side of the protocol on stderr: what the window sends
        // the compositor shows that it drew.
        env.insert(QStringLiteral("WAYLAND_DEBUG"), QStringLiteral("client"));
        QProcess window;
        window.setProcessEnvironment(env);
        window.start(QStringLiteral(VEDOSYS_GUI), {site.db.dir.path()});
        QVERIFY2(window.waitForStarted(), qPrintable(window.errorString()));
        const auto stopWindow = qScopeGuard([&] {
            window.terminate();
            if (!window.waitForFinished(10000))
                window.kill();
            window.waitForFinished();
        });
        QByteArray protocol;
        const auto collect = [&] {
            protocol += window.readAllStandardError();
            return protocol;
        };
        // A top-level window with a title, and a buffer of drawn
        // pixels committed to its surface.
        const QRegularExpression attached(
            QStringLiteral("-> wl_surface@\\d+\\.attach\\(wl_buffer@"));
        QTRY_VERIFY2_WITH_TIMEOUT(attached.match(QString::fromUtf8(collect())).hasMatch() ||
                                      window.state() != QProcess::Running,
                                  "no buffer attached within 60 s", 60000);
        const QString text = QString::fromUtf8(collect());
        QVERIFY2(text.contains(QStringLiteral("xdg_toplevel")) &&
                     text.contains(QStringLiteral(".set_title(\"")),
                 qPrintable(text.right(2000)));
        QVERIFY2(attached.match(text).hasMatch(), qPrintable(text.right(2000)));
        // And it keeps running: no abort once the window is up.
        QTest::qWait(5000);
        QVERIFY2(window.state() == QProcess::Running,
                 qPrintable(QString::fromUtf8(collect()).right(2000)));
        QCOMPARE(compositor.state(), QProcess::Running);
    }
};

QTEST_GUILESS_MAIN(TestWaylandWindow)
#include "tst_wayland_window.moc"
