#pragma once

// A test fixture with a folder of its own under the system's temporary folder, named after the
// process and the test so that tests running at once never share one, and removed afterwards.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <utility>

namespace tavelin::testing {

class scratch_folder_test : public ::testing::Test {
protected:
    explicit scratch_folder_test(std::string prefix) : prefix_(std::move(prefix)) {}

    std::filesystem::path folder;

    void SetUp() override
    {
        folder =
            std::filesystem::temp_directory_path() / (prefix_ + std::to_string(::getpid()) + "-" +
                                                      ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
    }
    void TearDown() override { std::filesystem::remove_all(folder); }

    // Writes a file of the test's own and returns its path.
    std::string write(const std::string& name, const std::string& text)
    {
        std::ofstream(folder / name, std::ios::binary) << text;
        return (folder / name).string();
    }

private:
    std::string prefix_;
};

} // namespace tavelin::testing
