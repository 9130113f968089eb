// Compute passes on the processor: kernels by name, buffers of count x stride,
// int parameters, dispatch over groups and threads, read-back, and the
// compute-shader resource with its errors.
#include <gtest/gtest.h>

#include <array>

#include "engine/compute/ComputeShader.h"
#include "engine/core/Assets.h"
#include "tests/support/WorldFixture.h"

using namespace engine;
using namespace engine::compute;
using namespace engine::test;

namespace {

// Two floats, 8 bytes, which is why the buffers holding pairs are made with a stride of 8.
struct Pair {
  float a, b;
};
using Triple = std::array<float, 3>;

// A kernel is given by its name, its threads per group, the buffers it needs, its int parameters
// and the function run for each thread.
void RegisterTestKernels() {
  // out[i] = in[i] * Factor, one thread per element, 4 threads a group; threads past Count do nothing.
  ComputeKernels::Register(
      {"TestDouble", {4, 1, 1}, {"In", "Out"}, {"Count", "Factor"}, [](KernelContext& k, const ComputeThread& t) {
         int i = t.global.x;
         if (i >= k.Int("Count")) return;
         const Pair* in = k.Buffer("In")->At<Pair>(i);
         Pair* out = k.Buffer("Out")->At<Pair>(i);
         // At gives null for an index outside the buffer or an element size that differs from the
         // stride, so both pointers are checked before use.
         if (!in || !out) return;
         float f = static_cast<float>(k.Int("Factor"));
         *out = {in->a * f, in->b * f};
       }});
  // Writes every thread's ids, in the order the threads run, to Ids.
  ComputeKernels::Register({"TestIds", {2, 1, 1}, {"Ids"}, {}, [](KernelContext& k, const ComputeThread& t) {
                              ComputeBuffer* ids = k.Buffer("Ids");
                              // Looks for the first free triple. This relies on a new buffer being
                              // all zero and on ids being stored plus one, so that a written
                              // triple never begins with 0.
                              int n = 0;
                              while (ids->At<int>(n) && *ids->At<int>(n) != 0) n += 3;
                              // Each write has its own check, so once the buffer is full further
                              // threads write nothing.
                              if (int* p = ids->At<int>(n)) *p = 1 + t.global.x;
                              if (int* p = ids->At<int>(n + 1)) *p = 1 + t.group.y;
                              if (int* p = ids->At<int>(n + 2)) *p = 1 + t.local.x;
                            }});
}

class Compute : public WorldFixture {
 protected:
  void SetUp() override {
    WorldFixture::SetUp();
    // Kernels have to be known before a shader is loaded, because a file that lists an unknown one
    // is refused.
    RegisterTestKernels();
    // The root is shared by the whole process, so it is kept here and put back in TearDown for the
    // tests that follow.
    savedRoot = Assets::Root();
    Assets::SetRoot(std::string(STACKFALL_TEST_DATA) + "/compute");
    // Drops assets loaded under the former root; TearDown clears again so that none of these
    // outlive the test.
    Assets::Clear();
  }
  void TearDown() override {
    Assets::Clear();
    Assets::SetRoot(savedRoot);
    WorldFixture::TearDown();
  }
  std::string savedRoot;
};

TEST_F(Compute, ADispatchRunsEveryThreadAndTheResultsReadBack) {
  auto shader = ComputeShader::Load("Doubler");
  ASSERT_NE(shader, nullptr);
  EXPECT_EQ(shader->name(), "Doubler");
  int kernel = shader->FindKernel("TestDouble");
  ASSERT_EQ(kernel, 0);
  // Five elements of 8 bytes each, one Pair per element.
  auto in = std::make_shared<ComputeBuffer>(5, 8);
  auto out = std::make_shared<ComputeBuffer>(5, 8);
  ASSERT_TRUE(in->SetData(std::vector<Pair>{{1, 2}, {3, 4}, {5, 6}, {7, 8}, {9, 10}}));
  shader->SetBuffer(kernel, "In", in);
  shader->SetBuffer(kernel, "Out", out);
  shader->SetInt("Count", 5);
  shader->SetInt("Factor", 3);
  ASSERT_TRUE(shader->Dispatch(kernel, 2, 1, 1));  // 8 threads for 5 elements
  std::vector<Pair> got;
  ASSERT_TRUE(out->GetData(got));
  ASSERT_EQ(got.size(), 5u);
  // The last pair {9, 10} times 3 gives 27 and 30. It is element 4, the first of the second group,
  // so this also shows that the second group ran.
  EXPECT_FLOAT_EQ(got[4].a, 27);
  EXPECT_FLOAT_EQ(got[4].b, 30);
  EXPECT_FLOAT_EQ(got[0].b, 6);
}

TEST_F(Compute, ThreadsRunInGroupOrderWithTheirIds) {
  auto shader = ComputeShader::Load("Doubler");
  ASSERT_NE(shader, nullptr);
  int kernel = shader->FindKernel("TestIds");
  // 2 x 2 groups of 2 threads make 8 threads with 3 ints each, so the 24 ints are filled exactly.
  auto ids = std::make_shared<ComputeBuffer>(3 * 8, 4);
  shader->SetBuffer(kernel, "Ids", ids);
  ASSERT_TRUE(shader->Dispatch(kernel, 2, 2, 1));
  std::vector<int> got;
  ids->GetData(got);
  // (global x, group y, local x), each plus one: x fastest within a group, groups x then y.
  std::vector<int> want{1, 1, 1, 2, 1, 2, 3, 1, 1, 4, 1, 2, 1, 2, 1, 2, 2, 2, 3, 2, 1, 4, 2, 2};
  // The third triple, for example, is {3, 1, 1}: group x 1 and local x 0 give global x 1 * 2 + 0 =
  // 2, stored as 3.
  EXPECT_EQ(got, want);
}

TEST_F(Compute, BadDispatchesAreRefusedWithALineAndRunNothing) {
  auto shader = ComputeShader::Load("Doubler");
  ASSERT_NE(shader, nullptr);
  int kernel = shader->FindKernel("TestDouble");
  auto in = std::make_shared<ComputeBuffer>(2, 8);
  auto out = std::make_shared<ComputeBuffer>(2, 8);
  shader->SetBuffer(kernel, "In", in);
  shader->SetInt("Count", 2);
  shader->SetInt("Factor", 2);
  // Only In is bound so far, and a dispatch needs every buffer its kernel names.
  EXPECT_FALSE(shader->Dispatch(kernel, 1, 1, 1));
  EXPECT_TRUE(log->Contains("needs buffer \"Out\", which is not bound"));
  shader->SetBuffer(kernel, "Out", out);
  // The shader holds the same buffer, so releasing it here also affects what is bound, and being
  // bound is no longer enough.
  out->Release();
  EXPECT_FALSE(shader->Dispatch(kernel, 1, 1, 1));
  EXPECT_TRUE(log->Contains("which is released"));
  // A fresh buffer makes the bindings whole again, so the next two refusals come from the kernel
  // index and the negative group count.
  shader->SetBuffer(kernel, "Out", std::make_shared<ComputeBuffer>(2, 8));
  EXPECT_FALSE(shader->Dispatch(7, 1, 1, 1));
  EXPECT_FALSE(shader->Dispatch(kernel, -1, 1, 1));
  // Zero groups is a valid request with nothing to do; only a negative count is an error.
  EXPECT_TRUE(shader->Dispatch(kernel, 0, 0, 0));
  EXPECT_EQ(shader->FindKernel("Missing"), -1);
  EXPECT_TRUE(log->Contains("no kernel \"Missing\""));
}

TEST_F(Compute, BuffersCheckElementSizesAndCounts) {
  ComputeBuffer b(3, 12);
  EXPECT_FALSE(b.SetData(std::vector<Pair>{{1, 2}}));  // 8-byte elements in a 12-byte buffer
  // Four elements do not fit in three, and the call is refused as a whole. Fewer are accepted, as
  // the next line shows with one.
  EXPECT_FALSE(b.SetData(std::vector<Triple>(4)));
  EXPECT_TRUE(b.SetData(std::vector<Triple>{{1, 2, 3}}));
  EXPECT_TRUE(b.Fill(Triple{-1, -1, -1}));
  std::vector<Triple> got;
  ASSERT_TRUE(b.GetData(got));
  EXPECT_EQ(got.size(), 3u);
  EXPECT_FLOAT_EQ(got[0][0], -1);  // a fill overwrites what was set
  // At checks the element size as well: a Pair is 8 bytes and the stride is 12. The line after it
  // asks for index 3, one past the last.
  EXPECT_EQ(b.At<Pair>(0), nullptr);
  EXPECT_EQ(b.At<Triple>(3), nullptr);
  // A negative count gives an empty buffer, not an error, and then even index 0 is outside it.
  ComputeBuffer empty(-4, 8);
  EXPECT_EQ(empty.count(), 0);
  EXPECT_EQ(empty.At<Pair>(0), nullptr);
}

// One faulty shader file: name becomes the test's suffix, so it may hold only letters and digits,
// and error is a piece of the expected message.
struct BadShader {
  const char* name;
  const char* json;
  const char* error;
};

class BadShaderFiles : public Compute, public ::testing::WithParamInterface<BadShader> {};

TEST_P(BadShaderFiles, AreRefusedWithTheFileAndThePlace) {
  const BadShader& c = GetParam();
  // The text goes into a real file because LoadAsset takes a path, and the error has to repeat
  // that path.
  std::string path = WriteTempFile("bad.compute.json", c.json);
  std::string err;
  EXPECT_EQ(ComputeShader::LoadAsset(path, err), nullptr);
  EXPECT_NE(err.find(path), std::string::npos) << err;
  EXPECT_NE(err.find(c.error), std::string::npos) << err;
}

// Where a list entry is at fault the message gives its index from zero: "Nope" is second, so
// kernels[1]. The first row expects no more than the file name, which leaves the parser's wording
// open.
INSTANTIATE_TEST_SUITE_P(
    Table, BadShaderFiles,
    ::testing::Values(BadShader{"NotJson", "{", "bad.compute.json"}, BadShader{"NotAnObject", "[1]", "is an object"},
                      BadShader{"NoKernels", "{}", "\"kernels\" must be a list"},
                      BadShader{"EmptyKernels", R"({"kernels": []})", "at least one"},
                      BadShader{"KernelNotAName", R"({"kernels": [3]})", "kernels[0] must be a kernel name"},
                      BadShader{"UnknownKernel", R"({"kernels": ["TestDouble", "Nope"]})",
                                "kernels[1]: no kernel \"Nope\""},
                      BadShader{"Twice", R"({"kernels": ["TestIds", "TestIds"]})", "listed twice"},
                      BadShader{"UnknownKey", R"({"kernels": ["TestIds"], "extra": 1})", "unknown key \"extra\""}),
    [](const auto& c) { return std::string(c.param.name); });

// The names are empty, climbing out with "..", inside a subfolder, and plain but without a file.
// The log is cleared each round, so the error counted belongs to that name.
TEST_F(Compute, ResourceNamesArePlainNames) {
  for (const char* name : {"", "../compute/resources/Doubler", "sub/Doubler", "Missing"}) {
    log->Clear();
    EXPECT_EQ(ComputeShader::Load(name), nullptr) << name;
    EXPECT_GT(log->Count(LogLevel::Error, "Resources:"), 0) << name;
  }
}

TEST_F(Compute, ACopyKeepsItsOwnBindings) {
  auto shared = ComputeShader::Load("Doubler");
  ASSERT_NE(shared, nullptr);
  ComputeShader mine(*shared);
  int kernel = mine.FindKernel("TestIds");
  // One group of TestIds is 2 threads with 3 ints each, so 6 ints hold it all.
  mine.SetBuffer(kernel, "Ids", std::make_shared<ComputeBuffer>(6, 4));
  EXPECT_TRUE(mine.Dispatch(kernel, 1, 1, 1));
  EXPECT_FALSE(shared->Dispatch(kernel, 1, 1, 1));  // the cached shader has none bound
}

}  // namespace
