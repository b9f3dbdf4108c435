#pragma once

#include "core/listreport/ListPrinter.h"

// The printer of the bank-account check list: previews the list kept under a work-list id; nothing
// when the id has no kept range.
class TfBankszamos_rep : public ListPrinter {
    Q_OBJECT
public:
    explicit TfBankszamos_rep(const WindowContext& context = {}, QWidget* parent = nullptr);
};
