#pragma once
// One private scheduler for a whole test suite, with a capture queue as its default
// destination; a suite whose scheduler cannot start fails each test with the reason.
#include "support/private_cups.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace orbelin::testing {

template <typename Base = ::testing::Test>
class SuiteCups : public Base {
protected:
    static void SetUpTestSuite()
    {
        try {
            cups = StartCupsCapturingByDefault();
        } catch (const std::exception& error) {
            cups.reset();
            startError = error.what();
        }
    }
    static void TearDownTestSuite() { cups.reset(); }
    void SetUp() override { ASSERT_TRUE(cups) << startError; }

    static inline std::unique_ptr<PrivateCups> cups;
    static inline std::string startError;
};

}  // namespace orbelin::testing
