# Game utilities of the changed religions (the game core and RevolutionDCM): missionaries and religious buildings follow
# the state religion.
from CvPythonExtensions import *

gc = CyGlobalContext()


class CvGameUtils:
	def cannotTrain(self, argsList):
		pCity = argsList[0]
		eUnit = argsList[1]
		return False
