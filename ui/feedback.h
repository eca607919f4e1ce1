#pragma once
// Image buttons show press feedback by swapping their border image.
class QAbstractButton;

namespace Feedback {
constexpr const char *kNormal = "border-image: url(:/images/images/anniu1.png);";
constexpr const char *kPressed = "border-image: url(:/images/images/anniu2.png);";
constexpr const char *kRunning = "border-image: url(:/images/images/anniu3.png);";

// Connects pressed/released of the button to the image swap.
void install(QAbstractButton *button);
void setRunning(QAbstractButton *button, bool running);
} // namespace Feedback
