#pragma once
// Numbers as the screens print them, in one fixed culture (English digits, "," between
// thousands, "." before decimals), whatever the device's language.
#include <ctime>
#include <string>

namespace numbertext {

// One value with a fixed number of decimals ("F1").
std::string Fixed(float value, int decimals);
// The same with thousands grouped ("N1": 12,345.6).
std::string Grouped(float value, int decimals);
// A whole number with at least that many digits, zeros in front ("D2": 5 reads 05).
std::string Padded(int value, int digits);
// A fraction as a percentage with two decimals ("{0:P}": 0.1234 reads 12.34%).
std::string Percent(float fraction);
// A calendar time's hour and minute on the 24-hour clock ("HH:mm": 09:05).
std::string Clock(const std::tm& time);

}  // namespace numbertext
