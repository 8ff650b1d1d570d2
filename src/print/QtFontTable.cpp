#include "print/QtFontTable.h"

#include <QByteArray>

void addQtFontTable(hb_face_t* builder, const QRawFont& font, const char* name)
{
    auto* table = new QByteArray(font.fontTable(name));
    if (table->isEmpty()) {
        delete table;
        return;
    }
    hb_blob_t* blob =
        hb_blob_create(table->constData(), unsigned(table->size()), HB_MEMORY_MODE_READONLY, table,
                       [](void* data) { delete static_cast<QByteArray*>(data); });
    hb_face_builder_add_table(builder, hb_tag_from_string(name, 4), blob);
    hb_blob_destroy(blob);
}
