// SPDX-License-Identifier: Apache-2.0
#include "elements/shape/ShapeProvider.h"

#include "elements/shape/ShapeFigures.h"
#include "label/model/LabelModel.h"
#include "shell/LanguageProvider.h"

#include <algorithm>

// Edits the shape columns of a label model and notifies the listeners after each operation, even
// when no shape was changed. Methods that act on the selected shape test its index first, since
// there may be no selection. Choosing a figure from the menu goes through setSelectedShapeIndex,
// then setShapeType, which stores the key, and onCallFunction, which sets the flags. The model is
// held by reference and must outlive the provider.
ShapeProvider::ShapeProvider(QObject *parent) : ShapeProvider(labelModel(), parent) {}

// selection_ works on the same model, so border changes and shape edits meet the same data.
ShapeProvider::ShapeProvider(LabelModel &model, QObject *parent)
    : ObservableState(parent), model_(model), selection_(model)
{
}

void ShapeProvider::setShowFigureWidget()
{
    model_.shape.showFigureWidget = true;
    notifyListeners();
}

void ShapeProvider::generateShapeCode()
{
    // Runs before the append, while the group still holds its old shapes and selection.
    selection_.generateBorderOff(ElementKind::Shape, true);
    ShapeGroup &shapes = model_.shape;
    ShapeEntry entry;
    // Asked for before the append, so the new shape is not yet among the elements of the model.
    entry.shapeOffset = model_.newElementOffset(ElementKind::Shape);
    shapes.append(std::move(entry));
    // The new shape is the last one: with two shapes already there, it gets index 2.
    shapes.selectedShapeCodeIndex = static_cast<int>(shapes.size()) - 1;
    notifyListeners();
}

void ShapeProvider::deleteShapeCode(int i)
{
    selection_.generateBorderOff(ElementKind::Shape, false);
    // The shape border flag is cleared only when a shape was really removed.
    if (model_.shape.removeAt(i))
        model_.shape.shapeBorderFlag = false;
    notifyListeners();
}

QStringList ShapeProvider::getShapeNames(const QString &languageCode) const
{
    // Any language other than Chinese gets the keys themselves as display names.
    return languageCode == LanguageProvider::chinese ? shapeFigureChineseNames()
                                                     : shapeFigureKeys();
}

QList<ElementMenuItem> ShapeProvider::shapeTypeMenuItems(const QString &languageCode)
{
    QList<ElementMenuItem> items;
    for (const QString &name : getShapeNames(languageCode)) {
        // name is captured by value because the loop variable is gone when the entry is chosen.
        // The provider is captured by pointer, so it must outlive the items.
        items.append({name, [this, name] {
                          const QString key = shapeKeyForDisplayName(name);
                          // An unknown key gives -1, which setSelectedShapeIndex does not store.
                          setSelectedShapeIndex(int(shapeFigureKeys().indexOf(key)));
                          setShapeType(key);
                      }});
    }
    return items;
}

void ShapeProvider::setSelectedShapeIndex(int position)
{
    if (position >= 0 && position < shapeFigureKeys().size())
        selectedShapeIndex_ = position;
    notifyListeners();
}

void ShapeProvider::setShapeType(const QString &key)
{
    ShapeGroup &shapes = model_.shape;
    if (shapes.isValidIndex(shapes.selectedShapeCodeIndex))
        shapes.shapeTypes[shapes.selectedShapeCodeIndex] = key;
    onCallFunction(key);
}

void ShapeProvider::onCallFunction(const QString &key)
{
    ShapeGroup &shapes = model_.shape;
    const int i = shapes.selectedShapeCodeIndex;
    const std::optional<ShapeFigure> figure = shapeFigureForKey(key);
    if (figure && shapes.isValidIndex(i)) {
        // The four tests compare one figure with four different values, so exactly one flag ends
        // up true and the previous figure is switched off.
        shapes.isSquareUpdate[i] = *figure == ShapeFigure::Square;
        shapes.isRoundSquareUpdate[i] = *figure == ShapeFigure::RoundSquare;
        shapes.isCircularUpdate[i] = *figure == ShapeFigure::Circle;
        shapes.isOvalCircularUpdate[i] = *figure == ShapeFigure::Oval;
    }
    notifyListeners();
}

QList<ElementMenuItem> ShapeProvider::generateMenuItems()
{
    QList<ElementMenuItem> items;
    // Gives nine entries; width is captured by value so that each one keeps its own number.
    for (int width = 2; width <= 10; ++width) {
        items.append({QString::number(width), [this, width] {
                          ShapeGroup &shapes = model_.shape;
                          if (shapes.isValidIndex(shapes.selectedShapeCodeIndex))
                              shapes.updateShapeLineWidthSize[shapes.selectedShapeCodeIndex] =
                                  double(width);
                          notifyListeners();
                      }});
    }
    return items;
}

void ShapeProvider::fixedFigureSizeSwitch()
{
    ShapeGroup &shapes = model_.shape;
    const int i = shapes.selectedShapeCodeIndex;
    // Only the flag flips. The free and the fixed size are stored apart, so switching back brings
    // the earlier size into use again.
    if (shapes.isValidIndex(i))
        shapes.isFixedFigureSize[i] = !shapes.isFixedFigureSize[i];
    notifyListeners();
}

void ShapeProvider::handleResizeGesture(QPointF delta)
{
    ShapeGroup &shapes = model_.shape;
    const int s = shapes.selectedShapeCodeIndex;
    if (shapes.isValidIndex(s)) {
        // The drag changes only the pair of sizes in use; the other pair keeps its values.
        if (shapes.isFixedFigureSize[s]) {
            const double height = shapes.trueShapeHeight[s];
            shapes.trueShapeWidth[s] = std::max(kMinimumSize, height + delta.x());
            shapes.trueShapeHeight[s] = std::max(kMinimumSize, height + delta.y());
        } else {
            // A free width of 12 dragged by -5 would be 7 and is held at 10; width and height are
            // limited separately.
            shapes.updateShapeWidth[s] =
                std::max(kMinimumSize, shapes.updateShapeWidth[s] + delta.x());
            shapes.updateShapeHeight[s] =
                std::max(kMinimumSize, shapes.updateShapeHeight[s] + delta.y());
        }
    }
    notifyListeners();
}
