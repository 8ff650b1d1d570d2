#include "common/CoreDumps.h"

#include <QtTest>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

// The switch is one-way for the process, so it is tried in a forked child.
class TestCoreDumps : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void disable_inChild_noCoreAndNotDumpable()
    {
        QVERIFY2(prctl(PR_GET_DUMPABLE, 0, 0, 0, 0) == 1, "the test process starts dumpable");
        const pid_t pid = fork();
        QVERIFY(pid >= 0);
        if (pid == 0) {
            const bool ok = CoreDumps::disable();
            rlimit core{};
            getrlimit(RLIMIT_CORE, &core);
            // Exit codes name the failed check.
            _exit(!ok                                       ? 1
                  : core.rlim_cur != 0                      ? 2
                  : core.rlim_max != 0                      ? 3
                  : prctl(PR_GET_DUMPABLE, 0, 0, 0, 0) != 0 ? 4
                                                            : 0);
        }
        int status = 0;
        QCOMPARE(waitpid(pid, &status, 0), pid);
        QVERIFY(WIFEXITED(status));
        QCOMPARE(WEXITSTATUS(status), 0);
        // The parent is untouched.
        QCOMPARE(prctl(PR_GET_DUMPABLE, 0, 0, 0, 0), 1);
    }
};

QTEST_GUILESS_MAIN(TestCoreDumps)
#include "tst_core_dumps.moc"
