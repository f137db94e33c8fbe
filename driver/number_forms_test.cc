/*
 * Registers one test with an empty body, which passes trivially.
 */
#include "driver/number_forms.h"
#include <gtest/gtest.h>
TEST(NumberForms, Placeholder) {}
