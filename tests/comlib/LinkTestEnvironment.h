#pragma once

// Short link timeouts and the loopback search setting for the device-link tests; call from main
// after InstallTestEnvironment(). Child processes inherit the timeouts.
void InstallLinkTestEnvironment();

constexpr int kTestTimeoutMs = 2000;
