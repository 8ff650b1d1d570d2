#pragma once

#include <QString>
#include <vector>

class Connection;

// The categories (分类) of one catalogue with the number of rows of each, for
// browsing the catalogue by category. One GROUP BY over the category index
// (CatalogueIndexes), so the count reads the index, not the rows.
namespace CatalogueCategories {

struct Count {
    QString name; // as stored; empty for the rows without a category
    qint64 rows = 0;
};

// In the index's order (the stored text's order), every category once.
std::vector<Count> counts(const Connection& db, int kind);

// What the window and the CLI call the rows without a category.
QString noCategoryLabel(); // "（无分类）"

} // namespace CatalogueCategories
