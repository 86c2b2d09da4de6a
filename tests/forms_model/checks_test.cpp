#include <corvane/forms_model/forms_model.h>
#include <gtest/gtest.h>
