// Boost.Math's J_n and its zeros: one implementation for every standard
// library (libc++ has no std::cyl_bessel_j).
#include "bessel_j.h"

// Every start of nuldev, the screen's as well, would pay for what this file
// links: Boost's error messages are made with string streams, and its root
// finder includes <iostream> for tracing that is compiled out. With the
// static libstdc++ the two start up the library's streams and locales, a
// third of the screen's peak memory. So errors set errno (the arguments are
// checked before they come here), and <iostream> is taken as included.
#define BOOST_MATH_DOMAIN_ERROR_POLICY errno_on_error
#define BOOST_MATH_POLE_ERROR_POLICY errno_on_error
#define BOOST_MATH_OVERFLOW_ERROR_POLICY errno_on_error
#define BOOST_MATH_EVALUATION_ERROR_POLICY errno_on_error
#define BOOST_MATH_ROUNDING_ERROR_POLICY errno_on_error
#define _GLIBCXX_IOSTREAM  // NOLINT(bugprone-reserved-identifier): libstdc++'s guard of <iostream>
#include <ostream>

#include <boost/math/special_functions/bessel.hpp>

namespace cli {

double bessel_j(int n, double x) { return boost::math::cyl_bessel_j(n, x); }

double bessel_zero(int n, int m) { return boost::math::cyl_bessel_j_zero(static_cast<double>(n), m); }

}  // namespace cli
