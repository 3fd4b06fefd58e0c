#pragma once

#include "TestDirectoryServer.h"

#include <gtest/gtest.h>

#include <memory>

// A test suite that shares one directory server: started once for the suite, stopped after it;
// each test fails at once when it could not start.
class DirectoryServerSuite : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        server = std::make_unique<TestDirectoryServer>();
        QString error;
        started = server->Start(content, error);
        startError = error;
    }
    static void TearDownTestSuite() { server.reset(); }
    void SetUp() override { ASSERT_TRUE(started) << qPrintable(startError); }

    static inline std::unique_ptr<TestDirectoryServer> server;
    static inline bool started = false;
    static inline QString startError;
    static inline const TestDirectoryServer::Content content{};
};
