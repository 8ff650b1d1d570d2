#include "common/FileReplacer.h"
#include "common/TemporaryFolder.h"
#include "support/FileTargets.h"
#include "support/LinkSwapper.h"

#include <QIODevice>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace FileTargets;

namespace {

// Uses lstat, so a link is reported as a link and not as what it points to. A missing path gives
// 0, which matches no file type and none of the modes expected here.
mode_t modeOf(const QString& path)
{
    struct stat st;
    return lstat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_mode : 0;
}

mode_t currentUmask()
{
    // The mask can only be read by setting it, so it is 0 for a moment and then put back. It
    // belongs to the whole process: a file made by another thread in between would get wider
    // permissions.
    const mode_t mask = umask(0);
    umask(mask);
    return mask;
}

QString createMessage(const QString& path, const QString& reason)
{
    // Both parts go in with one arg() call, so a "%2" inside the path isn't taken for the place of
    // the reason.
    return QStringLiteral("Cannot create file \"%1\". %2").arg(path, reason);
}

// The durable steps of a commit as the replacer makes them: each call is
// passed on to the system and noted with the file or folder it acted on.
struct DurableStep {
    QString call;
    // An inode number is unique only within its device, so the two together identify a file. They
    // stay the same through a rename, which is what lets a step be matched with the finished
    // target.
    dev_t device = 0;
    ino_t inode = 0;
};
// Global because the replacements are plain functions with no way to receive a context. The test
// that uses it has to clear it first.
QList<DurableStep> recordedSteps;

// Works from the open descriptor, so it needs no name and also serves for a folder.
DurableStep stepOn(const QString& call, int fd)
{
    struct stat st = {};
    fstat(fd, &st);
    return {call, st.st_dev, st.st_ino};
}

int recordFsync(int fd)
{
    recordedSteps << stepOn(QStringLiteral("fsync"), fd);
    return fsync(fd);
}

// The source is looked up before the call, because its old name is gone afterwards. The real call
// comes last, so its result and errno reach the replacer unchanged.
int recordRenameat(int fromFolder, const char* from, int toFolder, const char* to)
{
    struct stat st = {};
    fstatat(fromFolder, from, &st, AT_SYMLINK_NOFOLLOW);
    recordedSteps << DurableStep{QStringLiteral("rename"), st.st_dev, st.st_ino};
    return renameat(fromFolder, from, toFolder, to);
}

// Follows links, unlike modeOf(), and gives zeros when the path is missing.
struct stat statOf(const QString& path)
{
    struct stat st = {};
    stat(QFile::encodeName(path).constData(), &st);
    return st;
}

// The owner of a process that has ended, as a killed run's leftovers name it.
TemporaryFolder::Owner endedProcess()
{
    // An owner is a process id together with a start time. The process is waited for, so its id is
    // no longer in use; if Qt no longer reports the id by then, 999999 takes its place. The
    // made-up start time keeps the owner different from a running process that happens to have the
    // id.
    QProcess ended;
    ended.start(QStringLiteral("true"), {});
    ended.waitForFinished();
    return {ended.processId() > 0 ? ended.processId() : 999999, 12345};
}

// The file inside matters: a folder that isn't empty can't be removed with a plain rmdir, so the
// clean-up has to clear it first.
bool makeFolderWithFile(const QString& folder)
{
    return QDir().mkdir(folder) && write(folder + QStringLiteral("/file-x"), "left over");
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
    void target_linkOfAnotherUser_followedOnlyToTheirOwnFile_data();
    void target_linkOfAnotherUser_followedOnlyToTheirOwnFile();
    void target_impossible_errorNamesPathAndReason_data();
    void target_impossible_errorNamesPathAndReason();
    void destroyed_withoutCommit_existingIntactNoTemporary();
    void write_fileSizeLimit_commitFailsTargetIntact_data();
    void write_fileSizeLimit_commitFailsTargetIntact();
    void pathFace_writtenByName_commitReplaces();
    void pathFace_fileRemovedBeforeCommit_commitFailsTargetIntact();
    void commit_durableSteps_fsyncFileRenameFsyncFolder_data();
    void commit_durableSteps_fsyncFileRenameFsyncFolder();
    void commit_fsyncFails_targetIntactNoRename();
    void temporary_swappedForLinkInFolder_linkedFileUntouched_data();
    void temporary_swappedForLinkInFolder_linkedFileUntouched();
    void create_leftoversInFolder_onlyThoseOfEndedProcessesRemoved();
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
    // A new file must get the mode any program's new file would: with a umask of 022 that is 0644.
    // The narrow permissions of the private folder must not show in the result.
    QCOMPARE(modeOf(path) & 07777, mode_t(0666 & ~currentUmask()));
    // entries() lists hidden names too, so a private folder left behind would be seen here.
    QCOMPARE(entries(dir.path()), QStringList{QStringLiteral("订单.xls")});
}

void TstFileReplacer::commit_existingFile_replacedKeepingPermissions()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("orders.csv"));
    QVERIFY(write(path, "old"));
    // 0640 isn't what the common umask of 022 gives, so a mode taken from the umask and not from
    // the old file would be noticed there.
    QVERIFY(chmod(QFile::encodeName(path).constData(), 0640) == 0);

    FileReplacer file(path);
    // More than the buffer holds, so both the direct and the buffered path run.
    const QByteArray content = QByteArray(200000, 'x') + "tail";
    QCOMPARE(file.device().write(content), qint64(content.size()));
    // Checked after a write that has partly gone past the buffer to the disk: even then the target
    // still holds its old bytes.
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
    // The link leads to the fifo, so looking only at the link itself would miss what it stands
    // for.
    QVERIFY(QFile::link(fifo, dir.filePath(QStringLiteral("link.xls"))));
    const QStringList before = entries(dir.path());

    const QString path = kind == QLatin1String("fifo")           ? fifo
                         : kind == QLatin1String("link to fifo") ? dir.filePath("link.xls")
                         : kind == QLatin1String("folder")       ? dir.filePath("folder.xls")
                                                                 : dir.filePath("new.xls/");
    // A plain open of a fifo for writing waits until a reader comes. The refusal therefore has to
    // come from looking at the target's type first, or the test would hang.
    try {
        FileReplacer file(path);
        file.commit();
        QFAIL("a target that is not a regular file was accepted");
    } catch (const FileError& error) {
        QCOMPARE(error.message(), createMessage(path, reason));
        // The stage tells that the target was refused at the start and not when the content was
        // written.
        QCOMPARE(error.stage(), FileError::Stage::Create);
        QCOMPARE(error.path(), path);
    }
    QVERIFY(isFifo(fifo));
    QVERIFY(QFileInfo(dir.filePath(QStringLiteral("folder.xls"))).isDir());
    QVERIFY(QFileInfo(dir.filePath(QStringLiteral("link.xls"))).isSymLink());
    // The same names as before: a refused target leaves no temporary folder either.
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
    // The link's text is relative and counts from the folder of the link, not from the current
    // one. Resolving it wrongly would miss the file or make a new one elsewhere.
    QVERIFY(QFile::link(QStringLiteral("../real/orders.xls"), link));

    FileReplacer file(link);
    file.device().write("new");
    file.commit();

    QVERIFY(QFileInfo(link).isSymLink());
    QCOMPARE(QFile::symLinkTarget(link), real);
    QCOMPARE(bytes(real), QByteArray("new"));
    // Neither folder may keep a leftover, whichever of them the temporary file was made in.
    QCOMPARE(entries(dir.filePath(QStringLiteral("real"))), QStringList{"orders.xls"});
    QCOMPARE(entries(dir.filePath(QStringLiteral("links"))), QStringList{"orders.xls"});
}

// A shared folder where another user (here: nobody, 65534) may put links: a
// link of theirs to a file of ours is not followed, to a file of theirs it is.
void TstFileReplacer::target_linkOfAnotherUser_followedOnlyToTheirOwnFile_data()
{
    QTest::addColumn<QString>("written");   // what the export is given, in the shared folder
    QTest::addColumn<bool>("targetTheirs"); // the linked file belongs to the link's owner
    QTest::addColumn<bool>("followed");
    QTest::newRow("their link to our file") << "orders.csv" << false << false;
    QTest::newRow("their link to their file") << "orders.csv" << true << true;
    QTest::newRow("their link as a folder") << "sub/victim.txt" << false << false;
}

void TstFileReplacer::target_linkOfAnotherUser_followedOnlyToTheirOwnFile()
{
    QFETCH(QString, written);
    QFETCH(bool, targetTheirs);
    QFETCH(bool, followed);
    if (geteuid() != 0)
        QSKIP("giving a link to another user needs root");
    const uid_t other = 65534;
    QTemporaryDir dir;
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("home")));
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("shared")));
    QVERIFY(::chmod(QFile::encodeName(dir.filePath("shared")).constData(), 0777) == 0);
    const QString victim = dir.filePath(QStringLiteral("home/victim.txt"));
    QVERIFY(write(victim, "mine"));
    QVERIFY(::chmod(QFile::encodeName(victim).constData(), 0600) == 0);
    if (targetTheirs)
        QVERIFY(::chown(QFile::encodeName(victim).constData(), other, other) == 0);
    const QString link = dir.filePath(written.startsWith(QLatin1String("sub/"))
                                          ? QStringLiteral("shared/sub")
                                          : QStringLiteral("shared/orders.csv"));
    QVERIFY(QFile::link(written.startsWith(QLatin1String("sub/")) ? dir.filePath("home") : victim,
                        link));
    QVERIFY(::lchown(QFile::encodeName(link).constData(), other, other) == 0);
    const QString path = dir.filePath(QStringLiteral("shared/") + written);

    if (followed) {
        FileReplacer file(path);
        file.device().write("export");
        file.commit();
        QCOMPARE(bytes(victim), QByteArray("export"));
        QVERIFY(QFileInfo(link).isSymLink());
        return;
    }
    try {
        FileReplacer file(path);
        file.device().write("export");
        file.commit();
        QFAIL("another user's link was followed");
    } catch (const FileError& error) {
        QVERIFY2(error.message().contains(path), qPrintable(error.message()));
        QVERIFY2(error.reason().contains(link), qPrintable(error.reason()));
    }
    QCOMPARE(bytes(victim), QByteArray("mine"));
    QCOMPARE(entries(dir.filePath(QStringLiteral("home"))), QStringList{"victim.txt"});
    QVERIFY(QFileInfo(link).isSymLink());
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
    // A rename needs write permission on the folder only, so the system would let a read-only file
    // be replaced. The refusal has to come from a check of the file's own permissions.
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
    // Joining an empty name to the folder would give the folder's own path and test another case,
    // so the empty path is passed as it is.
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
        // The inner block ends the replacer's life without a commit, as an error in the caller
        // would. 100000 bytes make sure that something has reached the disk by then.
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

// With a limit of 500 bytes both sizes are too large; they differ in when it shows. 1000 bytes
// stay in the buffer, so write() reports success and only commit meets the limit. 300000 bytes go
// to the file at once and write() returns -1.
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
        // Declared after the replacer, so the limit goes away first and the replacer is destroyed
        // without it.
        FileSizeLimit limit(500);
        QVERIFY(limit.active());
        const qint64 written = file.device().write(QByteArray(size, 'n'));
        QCOMPARE(written == -1, writeFails);
        QCOMPARE(file.hasWriteError(), writeFails);
        try {
            file.commit();
            QFAIL("commit succeeded beyond the file size limit");
        } catch (const FileError& error) {
            // The reason must be the same in both rows. When the write itself failed, the error
            // has to be remembered until commit, since the caller didn't look at it.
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
    // Asking for the path is what a caller does when a library insists on opening the file itself;
    // nothing is written through device() in this test.
    const QString temporary = file.temporaryPath();
    // Only our private folder shows in the target's folder: a hidden folder
    // named for the target and this process, which nobody else may enter.
    const QStringList during = entries(dir.path());
    QCOMPARE(during.size(), 2);
    // The names come sorted and a dot sorts before the "o" of the target, so the private folder is
    // the first.
    const QString& privateFolder = during.first();
    QVERIFY2(
        privateFolder.startsWith(
            QStringLiteral(".orders.xlsx.vedosys-%1-").arg(QCoreApplication::applicationPid())),
        qPrintable(privateFolder));
    QCOMPARE(modeOf(dir.filePath(privateFolder)) & 07777, mode_t(0700));
    QVERIFY(S_ISDIR(modeOf(dir.filePath(privateFolder))));
    // The library is given a path through the folder's descriptor, which no
    // rename in the target's folder can redirect.
    QVERIFY2(temporary.startsWith(QStringLiteral("/proc/self/fd/")), qPrintable(temporary));
    QVERIFY(!QFileInfo::exists(temporary)); // the library makes the file
    QVERIFY(write(temporary, "written by name"));
    QCOMPARE(entries(dir.filePath(privateFolder)).size(), 1);
    file.commit();

    QCOMPARE(bytes(path), QByteArray("written by name"));
    // The file was created by name, with whatever mode that gave it; commit has to carry over the
    // old file's permissions here as well.
    QCOMPARE(modeOf(path) & 07777, mode_t(0600));
    QCOMPARE(entries(dir.path()), QStringList{QStringLiteral("orders.xlsx")});
}

void TstFileReplacer::pathFace_fileRemovedBeforeCommit_commitFailsTargetIntact()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("orders.xlsx"));
    QVERIFY(write(path, "old"));
    FileReplacer file(path);
    QVERIFY(write(file.temporaryPath(), "written by name"));
    // As if the library had cleaned up after an error of its own. Commit has to notice that
    // nothing is there and must not put an empty file in the target's place.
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
    // Mounted over the temporary folder, so the target created below lies on the small disk. Being
    // declared after dir, it is destroyed before the folder is removed.
    TinyDisk disk(dir.path(), QStringLiteral("64k"));
    if (!disk.mounted())
        QSKIP("needs root and permission to mount a tmpfs");
    const QString path = dir.filePath(QStringLiteral("orders.xls"));
    // The old and the new content are 40 KiB each. Both have to exist side by side until the
    // rename, and 80 KiB don't fit on a disk of 64.
    const QByteArray old(qsizetype(40) * 1024, 'o');
    QVERIFY(write(path, old));

    {
        FileReplacer file(path);
        // Fits the buffer: every write succeeds, the disk fills at the flush.
        QCOMPARE(file.device().write(QByteArray(qsizetype(40) * 1024, 'n')), qint64(40) * 1024);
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

void TstFileReplacer::commit_durableSteps_fsyncFileRenameFsyncFolder_data()
{
    QTest::addColumn<bool>("byName");
    QTest::newRow("written through the device") << false;
    QTest::newRow("written by name") << true;
}

// The order that makes a replacement survive a power cut: the content on the
// disk before the name points at it, the name's change on the disk after.
void TstFileReplacer::commit_durableSteps_fsyncFileRenameFsyncFolder()
{
    // Both ways of writing have to give the same three steps. A file written by name was opened
    // and closed by someone else, so the replacer must sync it on its own account.
    QFETCH(bool, byName);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("orders.xls"));
    QVERIFY(write(path, "old"));

    const FileReplacer::SystemCalls real = FileReplacer::systemCalls();
    recordedSteps.clear();
    FileReplacer::setSystemCalls({recordFsync, recordRenameat});
    // Runs on each way out, including the early return of a failed check; otherwise the recording
    // functions would stay in place for the tests that follow.
    const auto restore = qScopeGuard([&] { FileReplacer::setSystemCalls(real); });
    {
        // The block ends before the steps are read, so a call made while the replacer is destroyed
        // would show up in the list too.
        FileReplacer file(path);
        if (byName)
            QVERIFY(write(file.temporaryPath(), "new"));
        else
            file.device().write("new");
        file.commit();
    }

    QCOMPARE(bytes(path), QByteArray("new"));
    const struct stat written = statOf(path);
    const struct stat folder = statOf(dir.path());
    QStringList calls;
    for (const DurableStep& step : recordedSteps)
        calls << step.call;
    // Exactly these three: a sync of the private folder or a second rename would fail the
    // comparison as well.
    QCOMPARE(calls, (QStringList{"fsync", "rename", "fsync"}));
    // The file synced and renamed is the one that now holds the target's name.
    QCOMPARE(recordedSteps[0].inode, written.st_ino);
    QCOMPARE(recordedSteps[0].device, written.st_dev);
    // Noted before the rename and compared with the file now under the target's name, so equal
    // numbers prove that the file was moved and not copied.
    QCOMPARE(recordedSteps[1].inode, written.st_ino);
    // The second fsync has to be on the target's folder, because that is where the name changed.
    QCOMPARE(recordedSteps[2].inode, folder.st_ino);
    QCOMPARE(recordedSteps[2].device, folder.st_dev);
}

namespace {
// errno is set as the real call would set it, since the error's text is made from it.
int failingFsync(int)
{
    errno = EIO;
    return -1;
}
} // namespace

void TstFileReplacer::commit_fsyncFails_targetIntactNoRename()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("orders.xls"));
    QVERIFY(write(path, "old"));
    const FileReplacer::SystemCalls real = FileReplacer::systemCalls();
    // The rename stays real: if commit went on after the failed sync, the target would truly be
    // replaced and the check of the old bytes would show it.
    FileReplacer::setSystemCalls({failingFsync, real.renameat});
    const auto restore = qScopeGuard([&] { FileReplacer::setSystemCalls(real); });
    try {
        FileReplacer file(path);
        file.device().write("new");
        file.commit();
        QFAIL("commit succeeded although the file could not be synced");
    } catch (const FileError& error) {
        QCOMPARE(error.message(),
                 QStringLiteral("Cannot write file \"%1\". Input/output error").arg(path));
    }
    QCOMPARE(bytes(path), QByteArray("old"));
    QCOMPARE(entries(dir.path()), QStringList{QStringLiteral("orders.xls")});
}

void TstFileReplacer::temporary_swappedForLinkInFolder_linkedFileUntouched_data()
{
    QTest::addColumn<bool>("byName");
    QTest::newRow("written through the device") << false;
    QTest::newRow("written by name, as a library does") << true;
}

// Another user who may write into the target's folder swaps whatever we
// make there for a link to a file of ours (or root's): the file behind the
// link is never written, and the export still arrives whole.
void TstFileReplacer::temporary_swappedForLinkInFolder_linkedFileUntouched()
{
    QFETCH(bool, byName);
    // Two separate folders: one where the swapping goes on, and one that holds what must not be
    // touched.
    QTemporaryDir shared;
    QTemporaryDir guarded;
    const QString secret = guarded.filePath(QStringLiteral("secret"));
    QVERIFY(write(secret, "keep me"));
    QVERIFY(chmod(QFile::encodeName(secret).constData(), 0600) == 0);
    // A folder as a second goal for the links: it must stay empty, so a file created through a
    // swapped folder would be noticed even if the secret stayed whole.
    const QString inside = guarded.filePath(QStringLiteral("inside"));
    QVERIFY(QDir().mkdir(inside));
    const QString path = shared.filePath(QStringLiteral("orders.xlsx"));
    QVERIFY(write(path, "old"));
    // Large enough to go past the buffer, so writing and commit both reach the disk while the
    // names are being swapped.
    const QByteArray content(300000, 'n');

    int swaps = 0;
    {
        // Declared before the replacer and so destroyed after it: the swapping goes on during the
        // replacer's own clean-up too.
        LinkSwapper swapper(shared.path(), secret, inside);
        FileReplacer file(path);
        QTRY_VERIFY_WITH_TIMEOUT(swapper.swaps() > 0, 10000); // swapped before any write
        if (byName)
            QVERIFY(write(file.temporaryPath(), content));
        else
            QCOMPARE(file.device().write(content), qint64(content.size()));
        file.commit();
        // Read inside the block, because the swapper ends with it.
        swaps = swapper.swaps();
    }
    QVERIFY(swaps > 0);
    QCOMPARE(bytes(secret), QByteArray("keep me"));
    // The permissions are compared as well, since setting the mode through a link would change the
    // secret without writing to it.
    QCOMPARE(modeOf(secret) & 07777, mode_t(0600));
    QCOMPARE(entries(inside), QStringList());
    QCOMPARE(bytes(path), content);
}

// A leftover may go only if its owner is no longer running. Ended runs are cleared even when they
// were for another target, a running one's folder is kept, and so is a plain file whose name
// merely looks like one of ours.
void TstFileReplacer::create_leftoversInFolder_onlyThoseOfEndedProcessesRemoved()
{
    QTemporaryDir dir;
    const QDir root(dir.path());
    const TemporaryFolder::Owner ended = endedProcess();
    const TemporaryFolder::Owner me = TemporaryFolder::self();
    // With a start time of 0 the start could not be told from an unknown one, and the next owner
    // would prove nothing.
    QVERIFY(me.startTime > 0);
    // Process ids are used again. A folder with our id but another start time belongs to an ended
    // process, so comparing the id alone would keep it for ever.
    const TemporaryFolder::Owner reused{me.pid, me.startTime + 1}; // our id, another start
    const QString endedRun = TemporaryFolder::nameFor("orders.xls", ended, "a1");
    const QString otherTarget = TemporaryFolder::nameFor("other.pdf", ended, "b2");
    const QString reusedId = TemporaryFolder::nameFor("orders.xls", reused, "c3");
    const QString liveRun = TemporaryFolder::nameFor("orders.xls", me, "d4");
    // An older form of name, with only the process id in it, and a plain file instead of a folder.
    // Its "-journal" companion has to go with it.
    const QString oldBuild = QStringLiteral(".vedosys.gdb.makedb-%1.tmp").arg(ended.pid);
    const QString lookalikeFile = TemporaryFolder::nameFor("notes.txt", ended, "e5");
    for (const QString& name : {endedRun, otherTarget, reusedId, liveRun})
        QVERIFY(makeFolderWithFile(root.filePath(name)));
    QVERIFY(write(root.filePath(oldBuild), "old build"));
    QVERIFY(write(root.filePath(oldBuild + QStringLiteral("-journal")), "journal"));
    QVERIFY(write(root.filePath(lookalikeFile), "a file of the user's"));
    QVERIFY(write(root.filePath(QStringLiteral("orders.xls")), "old"));

    FileReplacer file(root.filePath(QStringLiteral("orders.xls")));
    file.device().write("new");
    file.commit();

    QStringList expected{liveRun, lookalikeFile, QStringLiteral("orders.xls")};
    // Sorted here to match the order of entries(), as the generated names don't have to come in
    // the order written above.
    expected.sort();
    QCOMPARE(entries(dir.path()), expected);
    // Keeping the folder isn't enough: the running process still needs the file inside it.
    QCOMPARE(entries(root.filePath(liveRun)), QStringList{QStringLiteral("file-x")});
}

QTEST_GUILESS_MAIN(TstFileReplacer)
#include "tst_file_replacer.moc"
