// The first-shape dialog: the shape it shows and its collection.
#include "games/block/dialog_first_shape_sc.h"

#include "engine/node.h"
#include "engine/particles.h"
#include "games/block/game1010_controller.h"
#include "games/block/shape1010_sc.h"
#include "rewards/dialog_common.h"

void DialogFirstShapeSc::OnShow(int shapeId, int color) {
  if (!shapeHolder) return;
  shape = Shape1010Sc::Create(shapeHolder, "FirstShape");
  shape->InitShapeInfo(shapeId, color, 0);
  shape->node()->SetPosition(SHAPE_AT);
  shape->node()->SetScale(SHAPE_SCALE);
  shape->ShowHammer(false);
  if (stars) stars->Play();
}

void DialogFirstShapeSc::OnClickCollect() {
  if (collected_) return;
  collected_ = true;
  // The shape leaves the dialog for the tray before the dialog goes.
  if (onCollected) onCollected(shape);
  DialogCommon::DetachAndDestroy(node());
}
