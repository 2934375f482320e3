// The writer that never loses the old file and the reader that never blocks, on real files in a
// temporary folder.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include "files/checked_file_reader.h"
#include "files/file_names.h"
#include "files/output_files.h"
#include "files/safe_file_writer.h"
#include "support/small_file_system.h"

using namespace tavelin;
namespace fs = std::filesystem;

namespace {

// A missing or unreadable file gives an empty string rather than an error, so a check against
// non-empty text also proves that the file is there.
std::string read_all(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// The temporary stream is destroyed at the end of the statement, which flushes and closes it, so
// the content is on file before the caller's next line. An existing file is truncated and keeps
// its permissions.
void put(const fs::path& path, const std::string& content) { std::ofstream(path, std::ios::binary) << content; }

// Follows symbolic links. The mask drops the file type bits and keeps the permissions with the
// setuid, setgid and sticky bits. When stat fails, the zeroed struct gives 0.
mode_t mode_of(const fs::path& path)
{
    struct stat status {};
    stat(path.c_str(), &status);
    return status.st_mode & 07777;
}

class file_io : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string pattern = (fs::temp_directory_path() / "tavelin-io-XXXXXX").string();
        // mkdtemp overwrites the six X in place, so it needs the string's own writable buffer, and
        // the pattern holds the real name afterwards. Each test thus gets a folder of its own.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        folder_ = pattern;
    }
    void TearDown() override { fs::remove_all(folder_); }

    fs::path at(const std::string& name) const { return folder_ / name; }
    // Every name in the folder, so a temporary file left behind shows.
    std::vector<std::string> names() const
    {
        // Only the top level is listed: what lies in a subfolder does not show. The iterator's
        // order is unspecified, hence the sort, and expected lists have to be written in sorted
        // order.
        std::vector<std::string> all;
        for (const auto& entry : fs::directory_iterator(folder_)) all.push_back(entry.path().filename().string());
        std::sort(all.begin(), all.end());
        return all;
    }

    fs::path folder_;
};

const std::string old_content = ":01820000E796\n:00000001FF\n";
// Longer than 4096 bytes, so that a limit of 4096 cuts a write of it in the middle.
const std::string new_content(6000, 'n');

} // namespace

TEST_F(file_io, replaces_the_content_and_keeps_the_permissions)
{
    put(at("prog.hex"), old_content);
    // A new file under the common umask 022 would get 0644, so 0640 shows that the mode was
    // carried over from the old file.
    chmod(at("prog.hex").c_str(), 0640);
    // The writer returns the failure, if there is one: an empty result means success.
    EXPECT_FALSE(write_file_safely(at("prog.hex"), new_content));
    EXPECT_EQ(read_all(at("prog.hex")), new_content);
    EXPECT_EQ(mode_of(at("prog.hex")), 0640u);
    EXPECT_EQ(names(), std::vector<std::string>{"prog.hex"});
}

TEST_F(file_io, a_new_file_gets_the_permissions_of_the_umask)
{
    // 0666 without the bits of 027 is 0640. The umask belongs to the whole process, so it is put
    // back right after the write, before any check.
    const mode_t before = umask(027);
    EXPECT_FALSE(write_file_safely(at("new.hex"), old_content));
    umask(before);
    EXPECT_EQ(mode_of(at("new.hex")), 0640u);
    EXPECT_EQ(read_all(at("new.hex")), old_content);
}

TEST_F(file_io, a_symbolic_link_writes_its_target_and_stays_a_link)
{
    fs::create_directory(at("real"));
    put(at("real/prog.hex"), old_content);
    // The link's text is relative and resolves against the folder that holds the link, not against
    // the working directory of the test.
    fs::create_symlink("real/prog.hex", at("link.hex"));
    EXPECT_FALSE(write_file_safely(at("link.hex"), new_content));
    EXPECT_TRUE(fs::is_symlink(at("link.hex")));
    EXPECT_EQ(read_all(at("real/prog.hex")), new_content);
    EXPECT_EQ(names(), (std::vector<std::string>{"link.hex", "real"}));
}

// Writes that fail part way, at the start, inside and at the very last byte: the old file stays.
TEST_F(file_io, a_write_that_fails_after_some_bytes_keeps_the_old_file)
{
    put(at("prog.hex"), old_content);
    for (const std::size_t limit : {std::size_t{0}, std::size_t{4096}, new_content.size() - 1}) {
        // The third argument makes the write fail as on a full disk after that many bytes: 0, 4096
        // and 5999 of the 6000.
        const auto failure = write_file_safely(at("prog.hex"), new_content, {limit});
        ASSERT_TRUE(failure) << limit;
        EXPECT_EQ(failure->why, file_failure::reason::system);
        EXPECT_EQ(failure->error_number, ENOSPC);
        EXPECT_TRUE(failure->existed);
        EXPECT_EQ(read_all(at("prog.hex")), old_content);
        EXPECT_EQ(names(), std::vector<std::string>{"prog.hex"});
    }
}

TEST_F(file_io, a_really_full_file_system_keeps_the_old_file)
{
    // This has to come before any file is put, so that the files lie on the small file system. The
    // object goes at the end of the test body, before TearDown removes the folder.
    tavelin::testing::small_file_system small(folder_.string(), 64);
    if (!small.mounted()) GTEST_SKIP() << "mounting a small tmpfs needs root";
    put(at("prog.hex"), old_content);
    {
        std::ofstream filler(at("filler"), std::ios::binary);
        const std::string block(4096, 'f');
        // Without the flush a full disk could stay hidden in the stream's buffer. The loop ends at
        // the first block that fails, and the enclosing scope closes the file before its size is
        // read.
        while (filler.write(block.data(), static_cast<std::streamsize>(block.size())) && filler.flush()) {}
    }
    fs::resize_file(at("filler"), fs::file_size(at("filler")) - 100); // room for less than the new content
    const auto failure = write_file_safely(at("prog.hex"), new_content);
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->error_number, ENOSPC);
    EXPECT_EQ(read_all(at("prog.hex")), old_content);
    EXPECT_EQ(names(), (std::vector<std::string>{"filler", "prog.hex"}));
}

// Two outputs written together: when either cannot be written, neither old file changes.
TEST_F(file_io, outputs_are_written_all_or_none)
{
    // At 100 bytes the first output fits under the limits 4096 and 5999, which count for each file
    // separately, so those cases fail only in the second output. The limit 0 already stops the
    // first.
    const std::string small_content(100, 's');
    const struct {
        const char* name;
        std::size_t fail_after; // the disk is full after this many bytes of a file
        std::size_t failed;     // the output that fails
    } cases[] = {
        {"the first at once", 0, 0},
        {"the second part way", 4096, 1},
        {"the second at its last byte", new_content.size() - 1, 1},
    };
    for (const auto& c : cases) {
        put(at("prog.hex"), old_content);
        put(at("prog.lst"), "old listing");
        const output_file outputs[] = {{at("prog.hex"), small_content}, {at("prog.lst"), new_content}};
        const auto problem = write_outputs(outputs, {c.fail_after});
        ASSERT_TRUE(problem) << c.name;
        EXPECT_EQ(problem->what, output_problem::kind::not_written) << c.name;
        EXPECT_EQ(problem->output, c.failed) << c.name;
        EXPECT_EQ(problem->failure.error_number, ENOSPC) << c.name;
        EXPECT_EQ(read_all(at("prog.hex")), old_content) << c.name;
        EXPECT_EQ(read_all(at("prog.lst")), "old listing") << c.name;
        EXPECT_EQ(names(), (std::vector<std::string>{"prog.hex", "prog.lst"})) << c.name;
    }
    // The same pair without a limit goes through, so the failures above came from the limit alone.
    const output_file outputs[] = {{at("prog.hex"), small_content}, {at("prog.lst"), new_content}};
    EXPECT_FALSE(write_outputs(outputs));
    EXPECT_EQ(read_all(at("prog.hex")), small_content);
    EXPECT_EQ(read_all(at("prog.lst")), new_content);
    EXPECT_EQ(names(), (std::vector<std::string>{"prog.hex", "prog.lst"}));
}

// The second rename fails (its target became a folder meanwhile): the first file gets its old
// content back, or is removed when it is new, and nothing is left of either new content.
TEST_F(file_io, a_failed_second_rename_puts_the_first_file_back)
{
    for (const bool first_existed : {true, false}) {
        // remove_all, because the round before leaves prog.lst as a folder with a file in it. A
        // name that does not exist is no error to it.
        fs::remove_all(at("prog.hex"));
        fs::remove_all(at("prog.lst"));
        if (first_existed) put(at("prog.hex"), old_content);
        put(at("prog.lst"), "old listing");
        preparation hex = prepare_file(at("prog.hex"), new_content);
        preparation listing = prepare_file(at("prog.lst"), new_content);
        ASSERT_TRUE(hex.file && listing.file);
        // The swap happens between preparing and committing: earlier, preparing would already meet
        // a folder. Renaming a file onto a folder fails with EISDIR.
        fs::remove(at("prog.lst"));
        fs::create_directory(at("prog.lst"));
        put(at("prog.lst/inside"), "x");
        prepared_file files[] = {std::move(*hex.file), std::move(*listing.file)};
        const auto failure = commit_files(files);
        ASSERT_TRUE(failure) << first_existed;
        // The index counts from 0, so 1 is the listing, and the hex file was already renamed when
        // the failure came.
        EXPECT_EQ(failure->index, 1u);
        EXPECT_EQ(failure->failure.error_number, EISDIR);
        if (first_existed) {
            EXPECT_EQ(read_all(at("prog.hex")), old_content);
            EXPECT_EQ(names(), (std::vector<std::string>{"prog.hex", "prog.lst"}));
        } else {
            EXPECT_EQ(names(), std::vector<std::string>{"prog.lst"});
        }
    }
}

// A prepared file that is never committed leaves nothing behind.
TEST_F(file_io, a_prepared_file_given_up_leaves_the_old_file)
{
    put(at("prog.hex"), old_content);
    {
        // The inner scope matters: its end destroys the uncommitted file, and only then is the
        // folder checked for leftovers.
        preparation prepared = prepare_file(at("prog.hex"), new_content);
        ASSERT_TRUE(prepared.file);
        EXPECT_EQ(names().size(), 2u) << "the new content waits beside the old file";
    }
    EXPECT_EQ(read_all(at("prog.hex")), old_content);
    EXPECT_EQ(names(), std::vector<std::string>{"prog.hex"});
}

TEST_F(file_io, failures_of_the_system_name_its_error)
{
    EXPECT_EQ(write_file_safely(at("missing/prog.hex"), old_content)->error_number, ENOENT);
    put(at("locked.hex"), old_content);
    chmod(at("locked.hex").c_str(), 0444);
    // Root passes the permission checks, so EACCES can only be expected for other users. Replacing
    // a file by a rename needs write permission on the folder alone, yet a read-only target must
    // still be refused.
    if (geteuid() != 0) {
        EXPECT_EQ(write_file_safely(at("locked.hex"), new_content)->error_number, EACCES);
        EXPECT_EQ(read_all(at("locked.hex")), old_content);
        // Taken away only after read_all has looked at the content, since from here on the test
        // cannot open the file either.
        chmod(at("locked.hex").c_str(), 0000);
        EXPECT_EQ(read_file_checked(at("locked.hex"), 100).failure.error_number, EACCES);
    }
    EXPECT_EQ(read_file_checked(at("none.hex"), 100).failure.error_number, ENOENT);
}

// What is no regular file is neither written nor read, and reading never waits for a writer.
TEST_F(file_io, what_is_no_regular_file_is_refused_both_ways)
{
    fs::create_directory(at("folder"));
    // Nobody opens the other end of this fifo, so a plain blocking open of it would hang the test.
    ASSERT_EQ(mkfifo(at("fifo").c_str(), 0644), 0);
    const int sock = socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const std::string socket_path = at("socket").string();
    // Strictly less leaves room for the closing zero, which copy does not write: it comes from the
    // zeroed address. A long temporary path stops the test here.
    ASSERT_LT(socket_path.size(), sizeof address.sun_path);
    socket_path.copy(address.sun_path, socket_path.size());
    // Binding creates the socket's entry in the folder. Closing the descriptor does not remove it,
    // so it is still among the names at the end.
    ASSERT_EQ(bind(sock, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);

    const struct {
        fs::path path;
        file_kind kind;
    } targets[] = {
        {at("folder"), file_kind::folder},
        {at("fifo"), file_kind::fifo},
        {at("socket"), file_kind::socket},
        {"/dev/null", file_kind::character_device},
    };
    for (const auto& target : targets) {
        const auto written = write_file_safely(target.path, new_content);
        ASSERT_TRUE(written) << target.path;
        EXPECT_EQ(written->why, file_failure::reason::not_regular) << target.path;
        EXPECT_EQ(written->kind, target.kind) << target.path;
        const checked_read read = read_file_checked(target.path, 100);
        EXPECT_FALSE(read.content) << target.path;
        EXPECT_EQ(read.failure.why, file_failure::reason::not_regular) << target.path;
        EXPECT_EQ(read.failure.kind, target.kind) << target.path;
    }
    close(sock);
    // A temporary file must not have been left inside the folder given as a target either.
    EXPECT_TRUE(fs::is_empty(at("folder")));
    EXPECT_EQ(names(), (std::vector<std::string>{"fifo", "folder", "socket"}));
}

// The limit is inclusive: 100 bytes pass with a limit of 100, 101 are refused without any content,
// and the failure tells the size of the file, not the limit.
TEST_F(file_io, reading_stops_at_the_limit)
{
    put(at("ok.hex"), std::string(100, 'a'));
    put(at("large.hex"), std::string(101, 'a'));
    EXPECT_EQ(read_file_checked(at("ok.hex"), 100).content, std::string(100, 'a'));
    const checked_read large = read_file_checked(at("large.hex"), 100);
    EXPECT_FALSE(large.content);
    EXPECT_EQ(large.failure.why, file_failure::reason::too_large);
    EXPECT_EQ(large.failure.size, 101);
}

TEST(file_names, undecodable_bytes_are_escaped)
{
    EXPECT_EQ(escaped_name("prog.hex"), "prog.hex");
    EXPECT_EQ(escaped_name("\xD0\xBF\xD1\x80\xD0\xBE\xD0\xB3.hex"), "\xD0\xBF\xD1\x80\xD0\xBE\xD0\xB3.hex"); // "прог"
    // E9 would begin a three-byte character, but a dot follows, so that byte alone is escaped and
    // the rest stays.
    EXPECT_EQ(escaped_name("caf\xE9.hex"), "caf\\xE9.hex");
    // Each byte of a broken sequence gets its own escape: seven bytes in, seven escapes out.
    EXPECT_EQ(escaped_name("\xC0\xAF\xED\xA0\x80\xF0\x9F"),
              "\\xC0\\xAF\\xED\\xA0\\x80\\xF0\\x9F"); // overlong, surrogate, cut short
    // base_name only cuts the folders off and leaves the undecodable byte raw, so the result can
    // still name the file.
    EXPECT_EQ(base_name("/home/me/caf\xE9.hex"), "caf\xE9.hex");
}

TEST(file_names, unambiguous_names_map_back_to_one_name)
{
    // Doubling each backslash keeps this apart from the next case: the byte E9 gives one backslash
    // before xE9, the four typed characters give two. escaped_name would give the same text for
    // both.
    EXPECT_EQ(unambiguous_name("caf\xE9.hex"), "caf\\xE9.hex");
    EXPECT_EQ(unambiguous_name("caf\\xE9.hex"), "caf\\\\xE9.hex") << "the four characters, not the byte";
    // The name is a, a backslash and the byte FF: the backslash becomes two, then the byte's
    // escape adds a third.
    EXPECT_EQ(unambiguous_name("a\\\xFF"), "a\\\\\\xFF");
    EXPECT_EQ(escaped_name("a\\b.hex"), "a\\b.hex") << "escaped_name leaves a backslash alone";
}
