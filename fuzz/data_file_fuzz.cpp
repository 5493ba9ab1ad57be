// Hostile data files read through every reading operation of DataFile, in a fuzzed order with
// chosen labels and fuzzed sizes, keys and positions. The operations come from the end of the
// input; the file's bytes are what is left at its front.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <string>
#include <vector>

#include <fuzzer/FuzzedDataProvider.h>

#include "framework/support/data_file.h"
#include "fuzz/fuzz_device.h"

namespace {

using zubo::fuzz::Require;

constexpr int kMostOperations = 32;
// The largest size a step can ask for; RunStep sizes its buffer from it, so a step's buffer has at
// most 4097 bytes.
constexpr std::int32_t kMostBlock = 4096;

// ConsumeEnum draws from 0 to kMaxValue, so kMaxValue must stay equal to the last operation: one
// added after AtEnd without moving it would never be chosen.
enum class Operation { Int, Float, Double, Line, Count, IntLE, Block, Scrambled, Seek, AtEnd, kMaxValue = AtEnd };

// The number is a size, a limit on lines or, by its low two bits, a seek origin; key1 is also the
// seek distance.
struct Step {
    Operation operation;
    std::string label;
    std::int32_t number;
    std::int32_t key1;
    std::int32_t key2;
};

// Labels that match, labels with white space that matches any amount, and labels a read refuses.
const std::string kLabels[] = {"cxWidth =", "cyHeight =", "", "x", " a\tb ", "100%", std::string(252, 'L'),
                               std::string(253, 'L')};

// Each draw takes bytes off the end of the input, so a change of order or range here gives saved
// inputs another meaning. Once the bytes run out, a draw gives its lowest value: Int, -8 and the
// first label.
std::vector<Step> TakeSteps(FuzzedDataProvider& input) {
    std::vector<Step> steps(input.ConsumeIntegralInRange(0, kMostOperations));
    for (Step& step : steps) {
        step.operation = input.ConsumeEnum<Operation>();
        step.number = input.ConsumeIntegralInRange<std::int32_t>(-8, kMostBlock);
        step.key1 = input.ConsumeIntegral<std::int32_t>();
        step.key2 = input.ConsumeIntegral<std::int32_t>();
        step.label = kLabels[input.ConsumeIntegralInRange<std::size_t>(0, std::size(kLabels) - 1)];
    }
    return steps;
}

// The buffer has one byte more than the size asked for, and that last byte must stay 0x7f: for
// number 10 it is index 10 of 11. Sizes below 1 still get two bytes.
void RunStep(zubo::DataFile& file, const Step& step) {
    std::vector<char> buffer(static_cast<std::size_t>(std::max(step.number, 1)) + 1, '\x7f');
    switch (step.operation) {
    case Operation::Int: {
        std::int32_t value = 7;
        // The file's contents play no part in the expected result: "100%" and the 253-letter label
        // must give false, the 252-letter one true.
        Require(file.ReadInt(step.label.c_str(), &value) ==
                    (std::strchr(step.label.c_str(), '%') == nullptr && std::strlen(step.label.c_str()) <= 252),
                "a labelled read is true exactly for a label it can take");
        break;
    }
    case Operation::Float: {
        float value = 0.5f;
        file.ReadFloat(step.label.c_str(), &value);
        break;
    }
    case Operation::Double: {
        double value = 0.25;
        file.ReadDouble(step.label.c_str(), &value);
        break;
    }
    case Operation::Line:
        // The size test also keeps a negative number from becoming a huge length in memchr.
        if (file.ReadLine(buffer.data(), step.number) && step.number >= 1) {
            Require(std::memchr(buffer.data(), '\0', static_cast<std::size_t>(step.number)) != nullptr,
                    "a line read fits its buffer with the terminator");
        }
        break;
    case Operation::Count: {
        const std::int32_t lines = file.CountLines(step.number);
        Require(lines >= 0 && lines <= std::max(step.number, 0), "no more lines are counted than asked");
        break;
    }
    case Operation::IntLE: {
        std::int32_t value = 0;
        Require(!file.ReadIntLE(&value, step.number) || step.number >= 1, "a size below 1 reads nothing");
        break;
    }
    case Operation::Block:
        file.ReadBlock(buffer.data(), step.number);
        break;
    case Operation::Scrambled:
        Require(file.ReadScrambled(buffer.data(), step.number, step.key1, step.key2), "a scrambled read of an open file is true");
        break;
    case Operation::Seek:
        // The remainder keeps key1's sign, so distances run from -65535 to 65535; the origin is 0
        // to 3 even for a negative number, as -7 & 3 is 1.
        file.Seek(step.key1 % 65536, step.number & 3);
        break;
    case Operation::AtEnd:
        file.AtEnd();
        break;
    }
    Require(buffer.back() == '\x7f', "nothing is written past a buffer");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const zubo::fuzz::FuzzDevice device;
    FuzzedDataProvider input(data, size);
    // The steps are drawn first, because ConsumeRemainingBytes leaves nothing to draw from.
    const std::vector<Step> steps = TakeSteps(input);
    const std::vector<std::uint8_t> contents = input.ConsumeRemainingBytes<std::uint8_t>();
    device.Write("data.bin", contents.data(), contents.size());
    for (const char* mode : {"rb", "rt"}) {
        zubo::DataFile file("data.bin", mode);
        Require(file.IsOpen(), "the file opens");
        for (const Step& step : steps) RunStep(file, step);
    }
    return 0;
}
