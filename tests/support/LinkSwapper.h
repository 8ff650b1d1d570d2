#pragma once

#include <QByteArray>
#include <QFile>
#include <QSet>
#include <QString>

#include <atomic>
#include <dirent.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

// Another user at work in a shared folder without the sticky bit, who may
// rename and create entries there: while alive, a thread watches `folder`
// and swaps every new hidden entry for a symbolic link with the same name,
// moving the original aside ("<name>-moved"). A file is swapped for a link
// to `protectedFile`, a folder for a link to `protectedFolder`. A writer that
// reaches its temporary file by a name in the folder then writes into the
// protected file or folder.
class LinkSwapper {
public:
    LinkSwapper(const QString& folder, const QString& protectedFile, const QString& protectedFolder)
        : m_folder(QFile::encodeName(folder)), m_file(QFile::encodeName(protectedFile)),
          m_dir(QFile::encodeName(protectedFolder)), m_thread([this] { watch(); })
    {
    }
    ~LinkSwapper()
    {
        m_stop = true;
        m_thread.join();
    }
    LinkSwapper(const LinkSwapper&) = delete;
    LinkSwapper& operator=(const LinkSwapper&) = delete;

    int swaps() const { return m_swaps; }

private:
    void watch()
    {
        QSet<QByteArray> seen;
        while (!m_stop) {
            DIR* dir = opendir(m_folder.constData());
            if (!dir)
                return;
            while (const dirent* entry = readdir(dir)) {
                const QByteArray name(entry->d_name);
                if (!name.startsWith('.') || name == "." || name == ".." ||
                    name.endsWith("-moved") || seen.contains(name))
                    continue;
                seen.insert(name);
                swap(m_folder + '/' + name);
            }
            closedir(dir);
            usleep(100);
        }
    }

    void swap(const QByteArray& path)
    {
        struct stat st;
        if (lstat(path.constData(), &st) != 0 || S_ISLNK(st.st_mode))
            return;
        const QByteArray& linkTarget = S_ISDIR(st.st_mode) ? m_dir : m_file;
        if (rename(path.constData(), (path + "-moved").constData()) != 0)
            return;
        if (symlink(linkTarget.constData(), path.constData()) == 0)
            ++m_swaps;
    }

    QByteArray m_folder, m_file, m_dir;
    std::atomic<bool> m_stop{false};
    std::atomic<int> m_swaps{0};
    std::thread m_thread;
};
