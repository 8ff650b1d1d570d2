#pragma once

#include "store/CatalogueBuilder.h"

// How catalogue files come into a database: with the pinyin keys of the
// keyed fields stored beside the rows, so contains searches in Latin
// letters find Chinese titles.
namespace CatalogueImport {

CatalogueBuilder::Options options(TextDecoding::Encoding encoding = TextDecoding::Encoding::Detect);

} // namespace CatalogueImport
