#pragma once

#include "common/AppError.h"

// A change to a stored row was refused because the row no longer holds what
// was read: another program changed or deleted it meanwhile. Nothing was
// written; the caller reads the rows again.
class RowChangedError : public AppError {
public:
    RowChangedError()
        : AppError(QStringLiteral("此记录已被其他程序修改或删除，没有保存，请重新读取后再改。"))
    {
    }
};
