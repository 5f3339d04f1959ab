// Boost.Math's J_n and its zeros: one implementation for every standard
// library (libc++ has no std::cyl_bessel_j).
#include "bessel_j.h"

#include <boost/math/special_functions/bessel.hpp>

namespace cli {

double bessel_j(int n, double x) { return boost::math::cyl_bessel_j(n, x); }

double bessel_zero(int n, int m) { return boost::math::cyl_bessel_j_zero(static_cast<double>(n), m); }

}  // namespace cli
