#pragma once
// A temporary host directory tree for the DOS services, for tests that map
// it as they need: each test starts the services with its own drive map in
// the host directory it wants to start from.

#include <gtest/gtest.h>

#include "platform/console/scripted_console.h"
#include "platform/dos/errors.h"
#include "support/end_status.h"
#include "support/temp_host_dir.h"

// Each test starts from a clean run (support/clean_run.cpp).
class HostTree : public ::testing::Test, protected TempHostDir {};

