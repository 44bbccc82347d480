#pragma once

#include <QPointer>

#include "encoding/ui/encodedecodewindow.h"
#include "widgets/tool.h"

// The encoder/decoder tool in the tool registry: Tools > "Encoder/Decoder Tool" and the
// entries of Edit > Tools > "Encode/Decode selected..." open its window over the selected
// rows, on the page and in the mode of the command.
class EncodeTool : public Tool {
public:
    explicit EncodeTool(const ToolContext& context) : context_(context) {}
    ~EncodeTool() override;
    void run(CommandId command) override;
    void shutDown() override;

    EncodeDecodeWindow* window() const { return window_; }

private:
    ToolContext context_;
    QPointer<EncodeDecodeWindow> window_;
};

// The page, mode option and encoder each command opens the window with: the Tools entry
// and "Encode/Decoder Tool..." the mode page in decode mode, the three encode entries the
// settings page with their encoder, "Decode audio files to WAV format..." the settings
// page in decode mode.
EncodeDecodeWindow::Opening EncodeOpeningFor(CommandId command);

// The tool's registry line (its settings group is section "EncDec").
ToolEntry EncodeToolEntry();
