/*
 * Gives the catalogue builder PinyinKeys' field list and key function, the same source that
 * CatalogueSearch uses for keywords.
 */
#include "catalogue/CatalogueImport.h"

#include "catalogue/PinyinKeys.h"

namespace CatalogueImport {

CatalogueBuilder::Options options(TextDecoding::Encoding encoding)
{
    CatalogueBuilder::Options o;
    o.encoding = encoding;
    o.keyFields = PinyinKeys::keyedFields();
    o.searchKeys = &PinyinKeys::keysOf;
    return o;
}

} // namespace CatalogueImport
