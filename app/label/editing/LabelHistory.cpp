// SPDX-License-Identifier: Apache-2.0
#include "label/editing/LabelHistory.h"

#include <QUndoCommand>
#include <QUndoStack>

#include <utility>

// One step: the label before and after it. The change has already happened
// when the step is pushed, so its first redo does nothing.
class LabelHistory::Step : public QUndoCommand {
  public:
    Step(LabelHistory &history, LabelSnapshot before, LabelSnapshot after, int gesture)
        : history_(history), before_(std::move(before)), after_(std::move(after)), gesture_(gesture)
    {
    }

    int id() const override { return 1; }

    void undo() override { history_.restore(before_); }

    void redo() override
    {
        if (std::exchange(pushed_, false))
            return;
        history_.restore(after_);
    }

    // The changes of one gesture are one step; a gesture that ends where it
    // began leaves no step.
    bool mergeWith(const QUndoCommand *other) override
    {
        const auto *next = static_cast<const Step *>(other);
        if (next->gesture_ != gesture_)
            return false;
        after_ = next->after_;
        setObsolete(after_ == before_);
        return true;
    }

  private:
    LabelHistory &history_;
    LabelSnapshot before_;
    LabelSnapshot after_;
    int gesture_;
    bool pushed_ = true;
};

LabelHistory::LabelHistory(LabelModel &model, Binding binding, QObject *parent)
    : QObject(parent), model_(model), binding_(std::move(binding)), stack_(new QUndoStack(this))
{
    stack_->setUndoLimit(kStepLimit);
    current_ = LabelSnapshot::capture(model_, binding_.labelSize());
    connect(stack_, &QUndoStack::indexChanged, this, &LabelHistory::stepsChanged);
    connect(stack_, &QUndoStack::cleanChanged, this, &LabelHistory::stepsChanged);
}

LabelHistory::~LabelHistory() = default;

void LabelHistory::record()
{
    if (restoring_)
        return;
    LabelSnapshot now = LabelSnapshot::capture(model_, binding_.labelSize());
    if (now == current_)
        return;
    LabelSnapshot before = std::exchange(current_, now);
    stack_->push(new Step(*this, std::move(before), std::move(now), gesture_));
}

void LabelHistory::startNewStep()
{
    ++gesture_;
}

void LabelHistory::reset()
{
    stack_->clear();
    current_ = LabelSnapshot::capture(model_, binding_.labelSize());
    startNewStep();
    emit stepsChanged();
}

void LabelHistory::markSaved()
{
    stack_->setClean();
    startNewStep();
}

bool LabelHistory::hasUnsavedChanges() const
{
    return !stack_->isClean();
}

void LabelHistory::undo()
{
    // A change not yet seen (its notice still to come) is a step of its own.
    record();
    startNewStep();
    stack_->undo();
}

void LabelHistory::redo()
{
    record();
    startNewStep();
    stack_->redo();
}

void LabelHistory::restore(const LabelSnapshot &snapshot)
{
    restoring_ = true;
    snapshot.restoreInto(model_);
    current_ = snapshot;
    if (binding_.labelSize() != snapshot.labelSize())
        binding_.setLabelSize(snapshot.labelSize());
    if (binding_.changed)
        binding_.changed();
    restoring_ = false;
}
