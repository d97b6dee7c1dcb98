# Game utilities of the changed religions (Evolution of War): missionaries and religious buildings follow
# the state religion.
from CvPythonExtensions import *

gc = CyGlobalContext()


class CvGameUtils:
	def cannotTrain(self, argsList):
		pCity = argsList[0]
		eUnit = argsList[1]
		return gc.getUnitInfo(eUnit).getPrereqReligion() != pCity.getOwner()
