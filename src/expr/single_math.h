#pragma once
// Sine, cosine, tangent, the exponential and small whole powers for results that are rounded to
// single precision straight away. Each returns a double that rounds to the same single as the
// maths library's double result: a short polynomial is used when its value lies far enough from
// the midpoint between two singles that no error of either computation can change the rounding;
// otherwise (and for arguments outside the polynomial's range) the library's value is returned.

namespace curvarium::single_math {

double Sine(double v);
double Cosine(double v);
double Tangent(double v);
// The library's exp (its tables already beat a series).
double Exponential(double v);
// a^n for a whole n, or the library's pow(a, n) when n is not a small positive whole number.
double Power(double a, double n);

}  // namespace curvarium::single_math
