#include "common/FileReplacer.h"
#include "support/FileTargets.h"

#include <QIODevice>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/stat.h>
#include <unistd.h>

using namespace FileTargets;

namespace {

mode_t modeOf(const QString& path)
{
    struct stat st;
    return lstat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_mode : 0;
}

mode_t currentUmask()
{
    const mode_t mask = umask(0);
    umask(mask);
    return mask;
}

QString createMessage(const QString& path, const QString& reason)
{
    return QStringLiteral("Cannot create file \"%1\". %2").arg(path, reason);
}

} // namespace

class TstFileReplacer : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void commit_newFile_contentModeFromUmaskNoTemporary();
    void commit_existingFile_replacedKeepingPermissions();
    void target_notRegularFile_refusedAndLeftAlone_data();
    void target_notRegularFile_refusedAndLeftAlone();
    void target_linkToRegularFile_linkedFileReplacedLinkKept();
    void target_impossible_errorNamesPathAndReason_data();
    void target_impossible_errorNamesPathAndReason();
    void destroyed_withoutCommit_existingIntactNoTemporary();
    void write_fileSizeLimit_commitFailsTargetIntact_data();
    void write_fileSizeLimit_commitFailsTargetIntact();
    void pathFace_writtenByName_commitReplaces();
    void pathFace_fileRemovedBeforeCommit_commitFailsTargetIntact();
    void tinyDisk_lastWriteFailsAtClose_targetIntact();
};

void TstFileReplacer::commit_newFile_contentModeFromUmaskNoTemporary()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("订单.xls"));
    FileReplacer file(path);
    QCOMPARE(file.device().write("new content"), qint64(11));
    QVERIFY(!QFile::exists(path)); // nothing under the target's name before commit
    file.commit();

    QCOMPARE(bytes(path), QByteArray("new content"));
    QCOMPARE(modeOf(path) & 07777, mode_t(0666 & ~currentUmask()));
    QCOMPARE(entries(dir.path()), QStringList{QStringLiteral("订单.xls")});
}

void TstFileReplacer::commit_existingFile_replacedKeepingPermissions()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("orders.csv"));
    QVERIFY(write(path, "old"));
    QVERIFY(chmod(QFile::encodeName(path).constData(), 0640) == 0);

    FileReplacer file(path);
    // More than the buffer holds, so both the direct and the buffered path run.
    const QByteArray content = QByteArray(200000, 'x') + "tail";
    QCOMPARE(file.device().write(content), qint64(content.size()));
    QCOMPARE(bytes(path), QByteArray("old"));
    file.commit();

    QCOMPARE(bytes(path), content);
    QCOMPARE(modeOf(path) & 07777, mode_t(0640));
    QCOMPARE(entries(dir.path()), QStringList{QStringLiteral("orders.csv")});
}

void TstFileReplacer::target_notRegularFile_refusedAndLeftAlone_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("reason");
    QTest::newRow("fifo") << "fifo"
                          << "Not a regular file";
    QTest::newRow("link to a fifo") << "link to fifo"
                                    << "Not a regular file";
    QTest::newRow("folder") << "folder"
                            << "Is a directory";
    QTest::newRow("name ends in a slash") << "slash"
                                          << "Is a directory";
}

void TstFileReplacer::target_notRegularFile_refusedAndLeftAlone()
{
    QFETCH(QString, kind);
    QFETCH(QString, reason);
    QTemporaryDir dir;
    const QString fifo = dir.filePath(QStringLiteral("pipe.xls"));
    QVERIFY(makeFifo(fifo));
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("folder.xls")));
    QVERIFY(QFile::link(fifo, dir.filePath(QStringLiteral("link.xls"))));
    const QStringList before = entries(dir.path());

    const QString path = kind == QLatin1String("fifo")           ? fifo
                         : kind == QLatin1String("link to fifo") ? dir.filePath("link.xls")
                         : kind == QLatin1String("folder")       ? dir.filePath("folder.xls")
                                                                 : dir.filePath("new.xls/");
    try {
        FileReplacer file(path);
        file.commit();
        QFAIL("a target that is not a regular file was accepted");
    } catch (const FileError& error) {
        QCOMPARE(error.message(), createMessage(path, reason));
        QCOMPARE(error.stage(), FileError::Stage::Create);
        QCOMPARE(error.path(), path);
    }
    QVERIFY(isFifo(fifo));
    QVERIFY(QFileInfo(dir.filePath(QStringLiteral("folder.xls"))).isDir());
    QVERIFY(QFileInfo(dir.filePath(QStringLiteral("link.xls"))).isSymLink());
    QCOMPARE(entries(dir.path()), before);
}

void TstFileReplacer::target_linkToRegularFile_linkedFileReplacedLinkKept()
{
    QTemporaryDir dir;
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("real")));
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("links")));
    const QString real = dir.filePath(QStringLiteral("real/orders.xls"));
    const QString link = dir.filePath(QStringLiteral("links/orders.xls"));
    QVERIFY(write(real, "old"));
    QVERIFY(QFile::link(QStringLiteral("../real/orders.xls"), link));

    FileReplacer file(link);
    file.device().write("new");
    file.commit();

    QVERIFY(QFileInfo(link).isSymLink());
    QCOMPARE(QFile::symLinkTarget(link), real);
    QCOMPARE(bytes(real), QByteArray("new"));
    QCOMPARE(entries(dir.filePath(QStringLiteral("real"))), QStringList{"orders.xls"});
    QCOMPARE(entries(dir.filePath(QStringLiteral("links"))), QStringList{"orders.xls"});
}

void TstFileReplacer::target_impossible_errorNamesPathAndReason_data()
{
    QTest::addColumn<QString>("relative");
    QTest::addColumn<QString>("reason");
    QTest::addColumn<bool>("needsNonRoot");
    QTest::newRow("missing folder") << "missing/out.xls"
                                    << "No such file or directory" << false;
    QTest::newRow("folder is a file") << "plain.txt/out.xls"
                                      << "Not a directory" << false;
    QTest::newRow("empty name") << ""
                                << "No such file or directory" << false;
    QTest::newRow("dangling link") << "dangling.xls"
                                   << "No such file or directory" << false;
    QTest::newRow("read-only file") << "readonly.xls"
                                    << "Permission denied" << true;
    QTest::newRow("read-only folder") << "locked/out.xls"
                                      << "Permission denied" << true;
}

void TstFileReplacer::target_impossible_errorNamesPathAndReason()
{
    QFETCH(QString, relative);
    QFETCH(QString, reason);
    QFETCH(bool, needsNonRoot);
    if (needsNonRoot && geteuid() == 0)
        QSKIP("root writes whatever the permission bits say");
    QTemporaryDir dir;
    QVERIFY(write(dir.filePath(QStringLiteral("plain.txt")), "keep"));
    QVERIFY(write(dir.filePath(QStringLiteral("readonly.xls")), "keep"));
    QVERIFY(chmod(QFile::encodeName(dir.filePath("readonly.xls")).constData(), 0444) == 0);
    QVERIFY(QFile::link(dir.filePath(QStringLiteral("nowhere")), dir.filePath("dangling.xls")));
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("locked")));
    QVERIFY(chmod(QFile::encodeName(dir.filePath("locked")).constData(), 0555) == 0);
    const QStringList before = entries(dir.path());
    const QString path = relative.isEmpty() ? QString() : dir.filePath(relative);

    try {
        FileReplacer file(path);
        QFAIL("an impossible target was accepted");
    } catch (const FileError& error) {
        QCOMPARE(error.message(), createMessage(path, reason));
        QCOMPARE(error.reason(), reason);
    }
    QCOMPARE(entries(dir.path()), before);
    QCOMPARE(bytes(dir.filePath(QStringLiteral("readonly.xls"))), QByteArray("keep"));
    QVERIFY(QDir(dir.filePath(QStringLiteral("locked"))).isEmpty());
}

void TstFileReplacer::destroyed_withoutCommit_existingIntactNoTemporary()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("orders.xls"));
    QVERIFY(write(path, "previous export"));
    {
        FileReplacer file(path);
        file.device().write(QByteArray(100000, 'y'));
        QCOMPARE(entries(dir.path()).size(), 2); // target and temporary file
    }
    QCOMPARE(bytes(path), QByteArray("previous export"));
    QCOMPARE(entries(dir.path()), QStringList{QStringLiteral("orders.xls")});
}

void TstFileReplacer::write_fileSizeLimit_commitFailsTargetIntact_data()
{
    QTest::addColumn<int>("size");
    QTest::addColumn<bool>("writeFails");
    // A small write only fills the buffer: the failure shows at the final flush.
    QTest::newRow("fails at the final flush") << 1000 << false;
    // A large write goes straight to the file and fails there; the caller
    // ignores the result (as the PDF engine does) and commit still refuses.
    QTest::newRow("fails at the write, ignored") << 300000 << true;
}

void TstFileReplacer::write_fileSizeLimit_commitFailsTargetIntact()
{
    QFETCH(int, size);
    QFETCH(bool, writeFails);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("orders.pdf"));
    const QByteArray old(5000, 'o');
    QVERIFY(write(path, old));

    {
        FileReplacer file(path);
        FileSizeLimit limit(500);
        QVERIFY(limit.active());
        const qint64 written = file.device().write(QByteArray(size, 'n'));
        QCOMPARE(written == -1, writeFails);
        QCOMPARE(file.hasWriteError(), writeFails);
        try {
            file.commit();
            QFAIL("commit succeeded beyond the file size limit");
        } catch (const FileError& error) {
            QCOMPARE(error.message(),
                     QStringLiteral("Cannot write file \"%1\". File too large").arg(path));
            QCOMPARE(error.stage(), FileError::Stage::Write);
        }
    }
    QCOMPARE(bytes(path), old);
    QCOMPARE(entries(dir.path()), QStringList{QStringLiteral("orders.pdf")});
}

void TstFileReplacer::pathFace_writtenByName_commitReplaces()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("orders.xlsx"));
    QVERIFY(write(path, "old"));
    QVERIFY(chmod(QFile::encodeName(path).constData(), 0600) == 0);

    FileReplacer file(path);
    const QString temporary = file.temporaryPath();
    QCOMPARE(QFileInfo(temporary).dir(), QDir(dir.path()));
    QVERIFY(QFileInfo(temporary).fileName().startsWith(QStringLiteral(".orders.xlsx.vedosys-")));
    QVERIFY(write(temporary, "written by name")); // truncates and writes, as a library would
    file.commit();

    QCOMPARE(bytes(path), QByteArray("written by name"));
    QCOMPARE(modeOf(path) & 07777, mode_t(0600));
    QCOMPARE(entries(dir.path()), QStringList{QStringLiteral("orders.xlsx")});
}

void TstFileReplacer::pathFace_fileRemovedBeforeCommit_commitFailsTargetIntact()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("orders.xlsx"));
    QVERIFY(write(path, "old"));
    FileReplacer file(path);
    QVERIFY(QFile::remove(file.temporaryPath()));
    try {
        file.commit();
        QFAIL("commit of a vanished file succeeded");
    } catch (const FileError& error) {
        QCOMPARE(error.message(),
                 QStringLiteral("Cannot write file \"%1\". No such file or directory").arg(path));
    }
    QCOMPARE(bytes(path), QByteArray("old"));
    QCOMPARE(entries(dir.path()), QStringList{QStringLiteral("orders.xlsx")});
}

void TstFileReplacer::tinyDisk_lastWriteFailsAtClose_targetIntact()
{
    QTemporaryDir dir;
    TinyDisk disk(dir.path(), QStringLiteral("64k"));
    if (!disk.mounted())
        QSKIP("needs root and permission to mount a tmpfs");
    const QString path = dir.filePath(QStringLiteral("orders.xls"));
    const QByteArray old(40 * 1024, 'o');
    QVERIFY(write(path, old));

    {
        FileReplacer file(path);
        // Fits the buffer: every write succeeds, the disk fills at the flush.
        QCOMPARE(file.device().write(QByteArray(40 * 1024, 'n')), qint64(40 * 1024));
        QVERIFY(!file.hasWriteError());
        try {
            file.commit();
            QFAIL("commit succeeded on a full disk");
        } catch (const FileError& error) {
            QCOMPARE(error.message(),
                     QStringLiteral("Cannot write file \"%1\". No space left on device").arg(path));
        }
    }
    QCOMPARE(bytes(path), old);
    QCOMPARE(entries(dir.path()), QStringList{QStringLiteral("orders.xls")});
}

QTEST_GUILESS_MAIN(TstFileReplacer)
#include "tst_file_replacer.moc"
