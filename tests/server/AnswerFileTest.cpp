// The answer files that give a client run's loopback game server its own player.
#include <gtest/gtest.h>

#include <fstream>

#include "engine/http/HttpRequest.h"
#include "engine/log/Log.h"
#include "tests/support/AnswerFile.h"
#include "tests/support/GameServer.h"
#include "tests/support/HttpPolling.h"
#include "tests/support/TempDataFolder.h"

namespace {

using testsupport::ParseAnswerFile;

// The "#" line is skipped, and each "==" line opens an entry whose body runs on to the next "=="
// line or the end of the text.
TEST(AnswerFile, ReadsEachPathWithItsBodyOverSeveralLines) {
    const auto parse = ParseAnswerFile(
        "# the player of a bag run\n"
        "== load-user\n"
        "{\"err\": 0,\n"
        " \"plants\": []}\n"
        "\n"
        "== level-up\n"
        "{\"err\":0,\"exp\":640}");
    ASSERT_TRUE(parse.Ok()) << parse.errors.front();
    // The size is asserted, not just expected, because the lines below index into the list.
    ASSERT_EQ(parse.answers.size(), 2u);
    EXPECT_EQ(parse.answers[0].path, "load-user");
    // Line breaks inside the body are kept, but the blank line that separates two entries is not
    // part of it.
    EXPECT_EQ(parse.answers[0].body, "{\"err\": 0,\n \"plants\": []}\n");
    EXPECT_EQ(parse.answers[1].path, "level-up");
    EXPECT_TRUE(parse.answers[1].field.empty());
}

TEST(AnswerFile, NamesTheLineOfEveryUnusableEntry) {
    struct Case {
        const char* text;
        const char* reason;
    };
    const Case cases[] = {
        {"{\"err\":0}\n", "line 1: an answer before any \"== path\" line"},
        {"== level-down\n{}\n", "line 1: no game path \"level-down\""},
        {"== face\n\n== deck\n{}\n", "line 1: no answer for face"},
        {"# x\n== face\n{\"err\":0\n", "line 2: the answer for face is not JSON"},
    };
    for (const Case& c : cases) {
        const auto parse = ParseAnswerFile(c.text);
        ASSERT_FALSE(parse.Ok()) << c.text;
        // rfind with position 0 matches only at the start, so an error may go on after the
        // expected reason.
        EXPECT_EQ(parse.errors.front().rfind(c.reason, 0), 0u) << parse.errors.front();
    }
}

class AnswerFileLoad : public ::testing::Test {
protected:
    void SetUp() override { engine::Log::SetStderr(false); }

    // Each call writes to the same file name, so a later text replaces an earlier one. The
    // temporary stream closes at the end of its statement, so the text is on disk before the path
    // is returned.
    std::string Write(const char* text) {
        const std::string file = folder.File("answers.txt");
        std::ofstream(file) << text;
        return file;
    }

    std::string Ask(const std::string& path, std::string body = "") {
        engine::HttpRequest request =
            engine::HttpRequest::Post(game.BaseAddress() + "api/" + path, std::move(body), "application/json");
        request.Send(client);
        // This expects rather than asserts, since a gtest ASSERT cannot be used in a function that
        // returns a value.
        EXPECT_TRUE(testsupport::PollUntilDone(client, request));
        return request.Text();
    }

    // Members are destroyed in reverse order, so the client goes before the server it talks to.
    testsupport::TempDataFolder folder;
    testsupport::LoopbackGameServer game;
    engine::HttpClient client;
    std::string error;
};

TEST_F(AnswerFileLoad, LoadedAnswersStandForTheirPathsOnly) {
    ASSERT_TRUE(testsupport::LoadAnswerFile(Write("== level-up\n{\"err\":0,\"exp\":640}\n"), game, error)) << error;
    EXPECT_EQ(Ask("level-up"), "{\"err\":0,\"exp\":640}\n");
    EXPECT_EQ(Ask("face"), testsupport::GameDefaultAnswer("face"));
}

TEST_F(AnswerFileLoad, AnAnswerWithAConditionIsForTheRequestsWhoseFieldMatches) {
    ASSERT_TRUE(testsupport::LoadAnswerFile(Write("== rank\n{\"err\":5}\n"
                                                  "== rank type=1\n{\"err\":0,\"users\":[]}\n"
                                                  "== login-google token\n{\"err\":0,\"account\":\"a\"}\n"),
                                            game, error))
        << error;
    // The JSON number 1 matches the condition text "type=1". Type 0 matches no condition and falls
    // back to the entry without one.
    EXPECT_EQ(Ask("rank", R"({"type":1})"), "{\"err\":0,\"users\":[]}\n");
    EXPECT_EQ(Ask("rank", R"({"type":0})"), "{\"err\":5}\n");
    EXPECT_EQ(Ask("login-google", R"({"email":"a@b","token":"t"})"), "{\"err\":0,\"account\":\"a\"}\n");
    // An empty or missing field: the path's standing answer.
    EXPECT_EQ(Ask("login-google", R"({"email":"a@b","token":""})"), testsupport::GameDefaultAnswer("login-google"));
    // A body that cannot be parsed offers no field to match, so it gets the default answer and not
    // an error.
    EXPECT_EQ(Ask("login-google", "not json"), testsupport::GameDefaultAnswer("login-google"));
}

TEST_F(AnswerFileLoad, AnUnusableFileSetsNothing) {
    EXPECT_FALSE(testsupport::LoadAnswerFile(Write("== level-up\n{\"err\":0}\n== nowhere\n{}\n"), game, error));
    EXPECT_NE(error.find("line 3: no game path \"nowhere\""), std::string::npos) << error;
    EXPECT_EQ(Ask("level-up"), testsupport::GameDefaultAnswer("level-up"));
    EXPECT_FALSE(testsupport::LoadAnswerFile(folder.File("missing.txt"), game, error));
    EXPECT_NE(error.find("cannot read"), std::string::npos);
}

}  // namespace
