/*
 * Ranks two moments by points alone; neither name nor time breaks a tie.
 */
#include "src/game/moments/MomentCompare.h"

#include "src/game/moments/Moment.h"

namespace Aerivo::Moments {

int MomentCompare::Compare(const Moment& x, const Moment& y) const {
    if (x.Points > y.Points) return 1;
    if (x.Points < y.Points) return -1;
    return 0;
}

} // namespace Aerivo::Moments
