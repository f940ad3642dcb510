#include "OptionRules.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <system_error>

#include "gateway/PublicUrl.h"
#include "support/TemporaryFolder.h"

namespace DOVA::gateway {
namespace {

struct OptionRow {
    const char* complaint;
    void (*change)(GatewayOptions&);
};

const OptionRow s_rows[] = {
    {"", [](auto& o) { o.bindAddress = "::1"; }},
    {"\"localhost\" is not a numeric IP address", [](auto& o) { o.bindAddress = "localhost"; }},
    {"listening on 0.0.0.0 opens the program to other machines",
     [](auto& o) { o.bindAddress = "0.0.0.0"; }},
    {"", [](auto& o) { o.bindAddress = "0.0.0.0", o.allowNonLoopback = true; }},
    {"the page folder \"/nonexistent\" holds no index.html",
     [](auto& o) { o.pageFolder = "/nonexistent"; }},
    {"", [](auto& o) { o.theme = o.pageFolder / "index.html"; }},
    {"cannot serve the theme \"/nonexistent\": No such file",
     [](auto& o) { o.theme = "/nonexistent"; }},
    {"cannot serve the theme", [](auto& o) { o.theme = o.pageFolder; }},
    {"File too large",
     [](auto& o) { o.theme = o.pageFolder / "index.html", o.limits.fileBytes = 3; }},
    {"is no folder", [](auto& o) { o.applicationRoot = o.pageFolder / "index.html"; }},
    {"",
     [](auto& o) {
         o.extraHosts = {"pad.example", "[::1]:80"};
     }},
    {"\"http://pad\" is no host name", [](auto& o) { o.extraHosts = {"http://pad"}; }},
    {"is no host name", [](auto& o) { o.extraHosts = {"pad.example:65536"}; }},
    {"is no host name", [](auto& o) { o.extraHosts = {"[pad]:80"}; }},
    {"\"\" is no host name", [](auto& o) { o.extraHosts = {""}; }},
    {"", [](auto& o) { o.extraOrigins = {"https://pad.example:8443"}; }},
    {"\"pad.example\" is no origin", [](auto& o) { o.extraOrigins = {"pad.example"}; }},
    {"is no origin", [](auto& o) { o.extraOrigins = {"https://pad.example/"}; }},
    {"", [](auto& o) { o.publicUrl = "http://[::1]:8080/a-b_c.~/D/"; }},
    {"\"pad.example\" is no public address", [](auto& o) { o.publicUrl = "pad.example"; }},
    {"a token must be 16 to 256", [](auto& o) { o.token = "0123456789abcde"; }},
    {"a token must be 16 to 256", [](auto& o) { o.token = "0123456789abcde&"; }},
    {"", [](auto& o) { o.token = "0123456789abcde~"; }},
    {"is zero", [](auto& o) { o.limits.connections = 0; }},
    {"is zero", [](auto& o) { o.limits.writeTime = {}; }},
    {"", [](auto& o) { o.sessions.graceTime = {}; }},
    {"negative", [](auto& o) { o.sessions.graceTime = std::chrono::seconds(-1); }},
    {"negative", [](auto& o) { o.sessions.reloadTime = std::chrono::seconds(-1); }}};

TEST(OptionRulesTest, areAcceptedOrRefusedWithAClearText) {
    const test::TemporaryFolder folder;
    folder.write("index.html", "page");
    for (const OptionRow& row : s_rows) {
        GatewayOptions options;
        options.pageFolder = folder / "";
        row.change(options);
        std::string complaint;
        try {
            checkOptions(options);
        } catch (const std::system_error& error) {
            complaint = error.what();
        }
        EXPECT_EQ(complaint.empty(), *row.complaint == '\0') << complaint;
        EXPECT_THAT(complaint, testing::HasSubstr(row.complaint)) << "row " << &row - s_rows;
    }
}

TEST(PublicUrlTest, isTakenApartAsBrowsersWriteIt) {
    const auto url = PublicUrl::parse("HTTPS://Pad.Example:8443/A/");
    ASSERT_TRUE(url);
    EXPECT_EQ(url->name + " " + url->host + " " + url->path, "pad.example pad.example:8443 /A/");
    EXPECT_EQ(PublicUrl::parse("https://pad.example:443/")->text(), "https://pad.example/");
    EXPECT_EQ(PublicUrl::parse("http://[::1]:80/")->text(), "http://[::1]/");
    EXPECT_EQ(PublicUrl::parse("http://[::1]:443/")->origin(), "http://[::1]:443");
}

TEST(PublicUrlTest, isNothingElse) {
    for (const char* const text : {"",
                                   "/",
                                   "pad.example",
                                   "//pad.example/",
                                   "https://",
                                   "https:///",
                                   "https:///pad/",
                                   "ftp://pad.example/",
                                   "wss://pad.example/",
                                   "https:/pad.example/",
                                   "https://pad.example",
                                   "https://pad.example/pad",
                                   "https://pad.example/pad//",
                                   "https://pad.example//pad/",
                                   "https://pad.example/./",
                                   "https://pad.example/../",
                                   "https://pad.example/pad/../",
                                   "https://pad.example/a b/",
                                   "https://pad.example/%70ad/",
                                   "https://pad.example/pad\\/",
                                   "https://pad.example/?",
                                   "https://pad.example/pad/?x",
                                   "https://pad.example/pad/#",
                                   "https://pad.example/?x/",
                                   "https://user@pad.example/",
                                   "https://user:pass@pad.example/",
                                   "https://pad.example:/",
                                   "https://pad.example:0/",
                                   "https://pad.example:0443/",
                                   "https://pad.example:65536/",
                                   "https://pad.example:x/",
                                   "https://pad.example:443:443/",
                                   "https://::1/",
                                   "https://[::1/",
                                   "https://[pad]/",
                                   "https://pad example/",
                                   "https://p\u00e4d.example/",
                                   " https://pad.example/",
                                   "https://pad.example/ ",
                                   "https://pad.example/\n",
                                   "https://https://pad.example/"}) {
        EXPECT_FALSE(PublicUrl::parse(text)) << text;
    }
}

}  // namespace
}  // namespace DOVA::gateway
