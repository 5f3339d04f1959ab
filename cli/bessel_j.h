// The Bessel functions of the first kind, from Boost.Math on every platform.
#pragma once

namespace cli {

// J_n(x).
double bessel_j(int n, double x);

// The m-th positive zero of J_n, m from 1.
double bessel_zero(int n, int m);

}  // namespace cli
