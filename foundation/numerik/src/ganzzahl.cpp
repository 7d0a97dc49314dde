#include "numerik/ganzzahl.h"

namespace num {
void integerUeberlauf() { throw IntegerUeberlauf(); }
void bereichsFehler() { throw BereichsFehler(); }
} // namespace num
