#pragma once

#include "services/backend/service/backend_store.h"

namespace tavix::services {

/// Fills a new database from assets/backend/: a node for each file of nodes/, and the files of files/.
void SeedBackend(SQLite::Database& database);

}  // namespace tavix::services
