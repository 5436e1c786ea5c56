// The two statistics the table gives: the median and a percentile by nearest rank.
#pragma once

#include <vector>

// Of the values that were measured: a NaN, a figure a sample could not give, is left out.
double median(std::vector<double> values);
// By nearest rank: a value that was measured, never one between two.
double percentile(std::vector<double> values, double q);
