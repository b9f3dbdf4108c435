#pragma once

namespace platform {
class Connection;
}

namespace listgen {

// The page parameters of a list (zrk_lista_fej): orientation, list type and the indent of
// continuation lines.
struct ListParams {
    bool landscape = false;  // p_tajol 'F'; anything else prints portrait
    bool totalsOnly = false; // p_osszes 'O'; anything else is itemised
    int indent = 0;          // p_bal, 0..99; NULL reads as 0
};

class ListParameters {
public:
    static constexpr int MaxIndent = 99;

    explicit ListParameters(platform::Connection& db);

    ListParams read(int listId) const;
    void save(int listId, const ListParams& params);

private:
    platform::Connection& db_;
};

} // namespace listgen
