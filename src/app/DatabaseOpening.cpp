#include "app/DatabaseOpening.h"

#include "common/AppError.h"
#include "store/Database.h"

DatabaseOpening::DatabaseOpening(const QString& path, const QString& password)
    // The worker owns nothing of its own: it writes the connection and the
    // failure, which are read only after join().
    : m_worker([this, path, password] {
          try {
              m_connection.open(path, password);
          } catch (...) {
              m_failure = std::current_exception();
          }
      })
{
}

DatabaseOpening::~DatabaseOpening()
{
    wait();
}

void DatabaseOpening::wait()
{
    if (m_worker.joinable())
        m_worker.join();
}

void DatabaseOpening::finishInto(Database& db)
{
    wait();
    if (m_finished)
        throw AppError(QStringLiteral("Database opening already taken over"));
    m_finished = true;
    if (m_failure)
        std::rethrow_exception(m_failure);
    db.open(m_connection);
}
