#pragma once
// Where the cursor of the menu screen stands: the field and the place in it.

namespace curvarium {

struct MenuCursor {
    int field = 7;  // 1..11
    int pos = 1;    // 1..width of the field
};

}  // namespace curvarium
